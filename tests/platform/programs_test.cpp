// The programs as built for this platform, driven over pipes: the facts a
// port must not change. Run against the cross-built Windows programs
// (BRENK_WINDOWS_PROGRAMS), they compare a Windows build with the native one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/epd.h"

namespace {

constexpr double WAIT = 60.0;

bool testing_windows_programs() { return engine_program_path("brenk2") != std::string(BRENK_BIN_DIR) + "/brenk2"; }

// The number of a "Nodes searched: <n>" line, after everything written before it.
std::string nodes_searched(EngineProcess& e, const std::string& command) {
    engine_send(e, command);
    std::string line;
    EXPECT_TRUE(engine_wait_for(e, "Nodes searched: ", line, WAIT)) << command;
    return line.substr(line.find(':') + 2);
}

}  // namespace

TEST(Programs, PerftSuiteToDepthThreeThroughThePipes) {
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk4")));
    for (const EpdPosition& p : epd_load_perft()) {
        engine_send(e, "position fen " + p.fen);
        ASSERT_EQ(nodes_searched(e, "perft 3"), std::to_string(p.counts[2])) << p.fen;
    }
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    // Text-mode output of a Windows program: every line, the banner's
    // included, ends in CR LF.
    EXPECT_EQ(e.lines_without_cr, 0);
    engine_stop(e);
}

// One thread searches deterministically, so the node count of the bench is
// the same on every system; a difference is a portability fault (an integer
// width, a signed shift, an uninitialised value).
TEST(Programs, BenchSignatureEqualsTheNativeBuild) {
    if (!testing_windows_programs()) GTEST_SKIP() << "the programs under test are the native ones";
    EngineProcess port, native;
    ASSERT_TRUE(engine_start(port, engine_program_path("brenk2")));
    ASSERT_TRUE(engine_start(native, std::string(BRENK_BIN_DIR) + "/brenk2"));
    engine_send(native, "bench");
    std::string port_nodes = nodes_searched(port, "bench");
    std::string line;
    ASSERT_TRUE(engine_wait_for(native, "Nodes searched: ", line, WAIT));
    EXPECT_EQ("Nodes searched: " + port_nodes, line);
    engine_stop(port);
    engine_stop(native);
}

// A line a GUI got wrong costs that line, never the engine: its message
// comes on an info string line of standard output, and the program answers
// the next command and ends by "quit" with exit code 0.
TEST(Programs, InputErrorsAreReportedAndTheProgramLivesOn) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"go wtime", "info string parse_go(): missing argument"},
        {"position fen rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "info string board_from_fen(): bad FEN (pos=13)"},
        {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", "info string board_init_list(): illegal position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EngineProcess e;
        ASSERT_TRUE(engine_start(e, engine_program_path("brenk2")));
        engine_send(e, c.line);
        std::string line;
        EXPECT_TRUE(engine_wait_for(e, "info string ", line, WAIT));
        EXPECT_EQ(line, c.message);
        engine_send(e, "stop");  // the go without its number searches without that limit
        engine_send(e, "isready");
        EXPECT_TRUE(engine_wait_for(e, "readyok", line, WAIT));
        engine_send(e, "quit");
        EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
        engine_drain(e, WAIT);
        EXPECT_EQ(e.err_text, "");
        engine_stop(e);
    }
}
