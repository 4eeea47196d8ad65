// The end-to-end driver itself, exercised on /bin/cat (which echoes its
// input) so that its faults are not mistaken for engine faults.
#include <gtest/gtest.h>

#include "support/engine_process.h"

TEST(EngineProcess, EchoesLinesAndReportsExitAfterEndOfInput) {
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, "/bin/cat"));
    engine_send(e, "uci");
    engine_send_raw(e, "isready\nlast-without-feed");
    std::string line;
    ASSERT_TRUE(engine_read_line(e, line, 5));
    EXPECT_EQ(line, "uci");
    ASSERT_TRUE(engine_wait_for(e, "isr", line, 5));
    EXPECT_EQ(line, "isready");
    engine_close_input(e);
    // The unterminated tail is still handed out once output ends.
    ASSERT_TRUE(engine_read_line(e, line, 5));
    EXPECT_EQ(line, "last-without-feed");
    EXPECT_FALSE(engine_read_line(e, line, 1));
    EXPECT_EQ(engine_wait_exit(e, 5), 0);
    EXPECT_EQ(e.transcript.size(), 3u);
    engine_stop(e);
}

TEST(EngineProcess, LargeWritesDoNotDeadlockAgainstAnEchoingChild) {
    // cat echoes as it reads: unless the driver drains stdout while writing,
    // both pipes fill and the pair hangs.
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, "/bin/cat"));
    std::string big(300000, 'x');
    engine_send(e, big);
    std::string line;
    ASSERT_TRUE(engine_read_line(e, line, 10));
    EXPECT_EQ(line.size(), big.size());
    engine_close_input(e);
    EXPECT_EQ(engine_wait_exit(e, 5), 0);
    engine_stop(e);
}

TEST(EngineProcess, TimeoutsAndMissingProgram) {
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, "/bin/cat"));
    std::string line;
    EXPECT_FALSE(engine_read_line(e, line, 0.2));  // nothing written: times out
    EXPECT_EQ(engine_wait_exit(e, 0.2), -1);        // still running: killed
    engine_stop(e);

    EngineProcess missing;
    ASSERT_TRUE(engine_start(missing, "/nonexistent/program"));
    EXPECT_EQ(engine_wait_exit(missing, 5), 127);
    engine_send(missing, "written to a dead child must not kill the test");
    engine_stop(missing);
}
