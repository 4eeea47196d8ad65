// The four programs end to end with all their search threads: searches of a
// few seconds, an early stop, back-to-back searches, ponder, table changes
// between searches and quit in the middle. Run under the thread sanitizer
// build, the same sessions show that the threads share nothing unguarded.
#include <gtest/gtest.h>

#include "board/board.h"
#include "support/driver_support.h"
#include "support/engine_session.h"
#include "support/timing.h"

namespace {

const char* const MIDDLEGAME = "r2q1rk1/pp2bppp/2n1pn2/3p4/3P1B2/2P2N2/PP1N1PPP/R2QR1K1 b - - 0 11";
const char* const ENDGAME = "8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 w - - 0 40";
// How long a test waits for a bestmove before it takes the engine for hung:
// a thread-sanitized brenk16 on two busy cores takes several seconds to stop
// its helpers.
constexpr double WAIT = 60.0;

class Parallel : public ::testing::TestWithParam<const char*> {
protected:
    // A search answered by exactly one legal bestmove (and nothing else after it).
    void expect_one_answer(EngineSession& s, const std::vector<std::string>& lines) {
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        expect_lines_legal(s.fen, lines);
    }
    void expect_clean_exit(EngineSession& s, double timeout = WAIT) {
        EXPECT_EQ(engine_wait_exit(s.process, timeout), 0);
        engine_drain(s.process, 5.0);
        EXPECT_EQ(s.process.err_text.find("ThreadSanitizer"), std::string::npos) << s.process.err_text;
        EXPECT_EQ(s.process.err_text.find("Sanitizer"), std::string::npos) << s.process.err_text;
    }
};

}  // namespace

TEST_P(Parallel, SearchesStopsAndTableChanges) {
    EngineSession s;
    ASSERT_TRUE(s.start(GetParam()));
    std::vector<std::string> lines;

    // Searches of about a second on a middlegame and an endgame.
    for (const char* fen : {MIDDLEGAME, ENDGAME}) {
        s.position(fen);
        s.send("go movetime 800");
        lines.clear();
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        expect_one_answer(s, lines);
    }

    // Stop while the first line of depth 1 is still running.
    s.position(MIDDLEGAME);
    s.send("go infinite");
    s.send("stop");
    lines.clear();
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    expect_one_answer(s, lines);

    // Back to back, with a new game and a new table size in between.
    for (int i = 0; i < 6; i++) {
        s.position(i % 2 ? ENDGAME : MIDDLEGAME);
        s.send("go movetime 40");
        lines.clear();
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        expect_one_answer(s, lines);
        if (i == 2) s.send("ucinewgame");
        if (i == 3) s.send("setoption name Hash value 32");
    }

    // Ponder, then ponderhit.
    s.position(ENDGAME);
    s.send("go ponder wtime 2000 btime 2000");
    std::vector<std::string> held = s.collect(0.3);
    EXPECT_EQ(count_prefix(held, "bestmove"), 0);
    s.send("ponderhit");
    lines = held;
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    expect_one_answer(s, lines);

    s.send("quit");
    expect_clean_exit(s);
}

TEST_P(Parallel, QuitDuringASearch) {
    EngineSession s;
    ASSERT_TRUE(s.start(GetParam()));
    // "quit" is read at thread 0's next poll, and the exit does not wait for
    // the helpers.
    const double poll = s.poll_seconds();
    s.position(MIDDLEGAME);
    s.send("go infinite");
    std::vector<std::string> lines = s.collect(0.4);
    s.send("quit");
    expect_clean_exit(s, allowance(poll + 1.0));
    std::string line;
    while (engine_read_line(s.process, line, 0.2)) lines.push_back(line);
    EXPECT_EQ(count_prefix(lines, "bestmove"), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, Parallel, ::testing::Values("brenk2", "brenk4", "brenk8", "brenk16"));
