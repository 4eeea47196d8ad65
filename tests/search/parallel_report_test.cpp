// What a GUI sees of the eight-thread program: a depth limit that no thread
// passes, times and node counts of the whole search that never go down, and with
// several lines a bestmove that is the first line shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/driver_support.h"
#include "support/engine_session.h"

namespace {

const char* const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12",
    // Few pieces: the helpers used to run far past the limit here.
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/4k3/8/2P5/4K3/8/8 w - - 0 1",
};

// The depth of an "info depth" or "info multipv" line, or -1.
int line_depth(const std::string& l) {
    long long d = -1;
    if (starts_with(l, "info depth ") || starts_with(l, "info multipv ")) info_field(l, "depth", d);
    return static_cast<int>(d);
}

std::string first_pv_move(const std::string& l) {
    std::vector<std::string> w = pv_words(l);
    return w.empty() ? "" : w[0];
}

}  // namespace

TEST(ParallelReport, DepthLimitHoldsForEveryThread) {
    EngineSession s;
    ASSERT_TRUE(s.start("brenk8"));
    for (const char* fen : POSITIONS) {
        SCOPED_TRACE(fen);
        s.position(fen);
        s.send("go depth 5");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, 60.0));
        int deepest = 0;
        for (const std::string& l : lines) {
            EXPECT_LE(line_depth(l), 5) << l;
            deepest = std::max(deepest, line_depth(l));
        }
        EXPECT_EQ(deepest, 5);
        expect_lines_legal(s.fen, lines);
    }
}

// With one line a helper's line is shown, whose own clock started after
// thread 0's; with several, lines filled at different moments are printed
// together. Either way every figure is the search's at printing.
TEST(ParallelReport, TimeAndNodesOfTheWholeSearchNeverGoDown) {
    for (const char* multipv : {"1", "3"}) {
        SCOPED_TRACE(std::string("MultiPV ") + multipv);
        EngineSession s;
        ASSERT_TRUE(s.start("brenk8"));
        s.send(std::string("setoption name MultiPV value ") + multipv);
        s.position(POSITIONS[1]);
        s.send("go movetime 1500");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, 30.0));
        long long last_nodes = 0, last_time = 0;
        int counted = 0;
        for (const std::string& l : lines) {
            long long n, t;
            if (info_field(l, "nodes", n)) {
                EXPECT_GE(n, last_nodes) << l;
                last_nodes = n;
                counted++;
            }
            if (info_field(l, "time", t)) {
                EXPECT_GE(t, last_time) << l;
                last_time = t;
            }
        }
        EXPECT_GE(counted, 5);
        // The final line's speed is its node count over its time.
        const std::string& final_line = lines[lines.size() - 3];
        long long time_ms = 0, nodes = 0, nps = 0;
        ASSERT_TRUE(info_field(final_line, "time", time_ms) && info_field(final_line, "nodes", nodes) &&
                    info_field(final_line, "nps", nps))
            << final_line;
        ASSERT_GE(time_ms, 1000);
        EXPECT_NEAR(static_cast<double>(nps), nodes * 1000.0 / time_ms, 0.01 * nps + 1) << final_line;
    }
}

TEST(ParallelReport, SeveralLinesPlayTheFirstLineShown) {
    EngineSession s;
    ASSERT_TRUE(s.start("brenk8"));
    s.send("setoption name MultiPV value 2");
    const char* const games[] = {"position startpos moves e2e4 e7e5 g1f3 b8c6", "position startpos moves d2d4",
                                 "position startpos"};
    for (const char* game : games) {
        SCOPED_TRACE(game);
        s.send(game);
        s.send("go movetime 1000");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, 30.0));
        std::string shown;
        for (const std::string& l : lines)
            if (starts_with(l, "info multipv 1 ")) shown = first_pv_move(l);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(starts_with(lines.back(), "bestmove " + shown + " ") || lines.back() == "bestmove " + shown)
            << lines.back() << " after line 1 " << shown;
    }
}
