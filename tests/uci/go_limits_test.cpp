// The go command's keywords and time budget, computed without a search.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/move.h"
#include "search/search.h"
#include "support/driver_support.h"
#include "support/legal_moves.h"
#include "uci/go.h"

namespace {

// The position the go lines are read in (their searchmoves are its moves).
const Board& start_board() {
    // Built on the first call and handed out by const reference afterwards, so every go line is
    // read against the same unchanged starting position.
    static Board b;
    static bool set = false;
    if (!set) {
        // The tables are set up before the board is made from its FEN, and the flag keeps both
        // steps to one run per process.
        driver_tables_init();
        board_from_fen(b, START_FEN);
        set = true;
    }
    return b;
}

// One row of a table: the go line, the option settings and side to move it is combined with, and
// the limits that must result. A cap value counts only when its flag is true, so the zeros beside
// a false flag are mere fillers.
struct Expected {
    const char* line;
    GoSettings settings;
    int turn;
    bool depth_capped;
    int depth_cap;
    bool time_capped;
    // In seconds, while the go line gives milliseconds.
    double soft, hard;
    bool until_stopped;
    // The defaults let rows without a node budget end at until_stopped.
    bool node_capped = false;
    uint64_t node_cap = 0;
};

// The default settings: "Move Overhead" keeps its 1000 ms.
constexpr GoSettings PLAIN = {0, 0, false, 1000};

// Runs a row through both stages, reading the text into a GoCommand and then turning that into
// limits, so a mismatch may come from either one.
void check(const Expected& e) {
    SCOPED_TRACE(e.line);
    GoCommand cmd;
    go_read_command(e.line, start_board(), cmd);
    // Value-initialised, so a limit that the call leaves untouched does not hold a random value.
    SearchLimits l{};
    go_set_limits(cmd, e.settings, e.turn, l);
    EXPECT_EQ(l.depth_capped, e.depth_capped);
    if (e.depth_capped) {
        EXPECT_EQ(l.depth_cap, e.depth_cap);
    }
    EXPECT_EQ(l.time_capped, e.time_capped);
    if (e.time_capped) {
        // Half a millisecond of tolerance lets rows state thirds such as 56.0 / 30 without exact
        // floating-point equality.
        EXPECT_NEAR(l.soft_limit, e.soft, 0.0005);
        EXPECT_NEAR(l.hard_limit, e.hard, 0.0005);
    }
    EXPECT_EQ(l.until_stopped.load(), e.until_stopped);
    EXPECT_EQ(l.node_capped, e.node_capped);
    if (e.node_capped) {
        EXPECT_EQ(l.node_cap, e.node_cap);
    }
}

}  // namespace

TEST(GoLimits, WorkedTimeExamples) {
    const Expected cases[] = {
        {"go wtime 60000 btime 60000", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, false},
        {"go wtime 60000 btime 60000 winc 1000 binc 1000", PLAIN, WHITE, false, 0, true, 85.0 / 30, 42.5, false},
        {"go wtime 60000 btime 60000 movestogo 1", PLAIN, WHITE, false, 0, true, 56.0, 56.0, false},
        {"go wtime 500 btime 500", PLAIN, WHITE, false, 0, true, 0.0, 0.0, false},
        {"go movetime 2000", PLAIN, WHITE, false, 0, true, 10.0, 2.0, false},
        {"go wtime 60000 btime 60000", {0, 0, true, 1000}, WHITE, false, 0, true, 1.25 * 56.0 / 30, 28.0, false},
    };
    for (const Expected& e : cases) check(e);
}

TEST(GoLimits, OwnClockMovesToGoAndIncrement) {
    // A missing own clock means no time cap at all, whereas a negative one gives a cap of zero.
    // With 10 moves to go the soft limit grows to 56 / 10 = 5.6 s while the hard limit stays at
    // 28.
    const Expected cases[] = {
        // Black to move reads btime/binc, never White's clock.
        {"go wtime 1000 btime 60000 winc 5000", PLAIN, BLACK, false, 0, true, 56.0 / 30, 28.0, false},
        {"go wtime 60000", PLAIN, BLACK, false, 0, false, 0, 0, false},
        // More than 30 moves to go, none, or a senseless count: 30.
        {"go wtime 60000 movestogo 40", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, false},
        {"go wtime 60000 movestogo 0", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, false},
        {"go wtime 60000 movestogo -3", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, false},
        {"go wtime 60000 movestogo 10", PLAIN, WHITE, false, 0, true, 5.6, 28.0, false},
        // A negative increment counts as none.
        {"go wtime 60000 winc -500", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, false},
        // A clock that has run out (sent negative) means answer at once.
        {"go wtime -200 btime 5000", PLAIN, WHITE, false, 0, true, 0.0, 0.0, false},
        {"go wtime 5000 btime -1000", PLAIN, BLACK, false, 0, true, 0.0, 0.0, false},
        // movetime wins over the clock.
        {"go wtime 60000 movetime 300", PLAIN, WHITE, false, 0, true, 1.5, 0.3, false},
    };
    for (const Expected& e : cases) check(e);
}

// "Move Overhead" replaces the reserve of the clock: 1000 ms is the old
// budget, a tester's 30 ms lets a short clock search.
TEST(GoLimits, BudgetsWithAndWithoutMoveOverhead) {
    constexpr GoSettings TESTER = {0, 0, false, 30}, NONE = {0, 0, false, 0}, MOST = {0, 0, false, 5000};
    const Expected cases[] = {
        // 800 ms + 10 ms: instant with the default, half a second at most with 30 ms.
        {"go wtime 800 btime 800 winc 10 binc 10", PLAIN, WHITE, false, 0, true, 0.0, 0.0, false},
        {"go wtime 800 btime 800 winc 10 binc 10", TESTER, WHITE, false, 0, true, 1.02 / 30, 0.51, false},
        {"go wtime 800 btime 800 winc 10 binc 10", NONE, WHITE, false, 0, true, 1.05 / 30, 0.525, false},
        // Half a second of increment: unused by the default, the budget with 30 ms.
        {"go wtime 800 btime 800 winc 500 binc 500", PLAIN, WHITE, false, 0, true, 0.0, 0.0, false},
        {"go wtime 800 btime 800 winc 500 binc 500", TESTER, WHITE, false, 0, true, 15.23 / 30, 0.73, false},
        // 5 s + 50 ms, the control of the strength matches.
        {"go wtime 5000 btime 5000 winc 50 binc 50", PLAIN, WHITE, false, 0, true, 5.2 / 30, 2.6, false},
        {"go wtime 5000 btime 5000 winc 50 binc 50", TESTER, WHITE, false, 0, true, 6.17 / 30, 3.085, false},
        // One move to go: the whole usable clock, and not a millisecond of the overhead.
        {"go wtime 1000 btime 1000 winc 10 binc 10 movestogo 1", TESTER, WHITE, false, 0, true, 0.92, 0.92, false},
        {"go wtime 60000 btime 60000 movestogo 1", MOST, WHITE, false, 0, true, 52.0, 52.0, false},
        {"go wtime 60000 btime 60000", MOST, WHITE, false, 0, true, 52.0 / 30, 26.0, false},
        // Pondering spends a quarter more of the same usable clock.
        {"go ponder wtime 800 btime 800 winc 10 binc 10", {0, 0, true, 30}, WHITE, false, 0, true, 1.25 * 1.02 / 30,
         0.51, true},
        // A clock shorter than the overhead leaves nothing to search with.
        {"go wtime 25 btime 25 winc 10 binc 10", TESTER, WHITE, false, 0, true, 0.0, 0.0, false},
        // A fixed time per move is the GUI's own reckoning: no overhead.
        {"go movetime 300", TESTER, WHITE, false, 0, true, 1.5, 0.3, false},
    };
    for (const Expected& e : cases) check(e);
}

// No limit a clock gives can overstep it: both stay within the usable clock,
// 0.95 × time − overhead, whatever the moves to go, the increment and
// pondering, so a move leaves at least the overhead on the clock.
TEST(GoLimits, NoBudgetOverstepsTheClockLessTheOverhead) {
    for (int time : {0, 20, 100, 800, 1053, 5000, 60000, 600000})
        for (int inc : {0, 10, 500, 5000})
            for (int movestogo : {-1, 1, 2, 29, 30, 40})
                for (int overhead : {0, 30, 1000, 5000})
                    for (bool ponder : {false, true}) {
                        SCOPED_TRACE(::testing::Message() << "time " << time << " inc " << inc << " movestogo "
                                                          << movestogo << " overhead " << overhead << " ponder "
                                                          << ponder);
                        std::string line = "go wtime " + std::to_string(time) + " winc " + std::to_string(inc) +
                                           (movestogo > 0 ? " movestogo " + std::to_string(movestogo) : "");
                        GoCommand cmd;
                        go_read_command(line.c_str(), start_board(), cmd);
                        SearchLimits l{};
                        go_set_limits(cmd, GoSettings{0, 0, ponder, overhead}, WHITE, l);
                        const double usable = std::max(0.95 * time / 1000 - overhead / 1000.0, 0.0);
                        ASSERT_TRUE(l.time_capped);
                        EXPECT_GE(l.soft_limit, 0.0);
                        EXPECT_LE(l.soft_limit, l.hard_limit);
                        EXPECT_LE(l.hard_limit, usable + 1e-12);
                        if (usable > 0) {
                            EXPECT_LT(l.hard_limit, (time - overhead) / 1000.0);
                        }
                    }
}

TEST(GoLimits, DepthMateAndTheOptionsThatReplaceThem) {
    const Expected cases[] = {
        {"go depth 5", PLAIN, WHITE, true, 5, false, 0, 0, false},
        {"go depth 5", {8, 0, false, 1000}, WHITE, true, 8, false, 0, 0, false},
        {"go mate 3", PLAIN, WHITE, true, 5, false, 0, 0, false},
        {"go depth 4 mate 3", PLAIN, WHITE, true, 4, false, 0, 0, false},
        {"go depth 0", PLAIN, WHITE, true, 0, false, 0, 0, false},
        // mate 0 still caps: no depth to reach, one iteration
        {"go mate 0", PLAIN, WHITE, true, -1, false, 0, 0, false},
        // A mate count beyond the int range saturates instead of overflowing.
        {"go mate 99999999999", PLAIN, WHITE, true, 2147483647, false, 0, 0, false},
        {"go movetime 1000", PLAIN, WHITE, false, 0, true, 5.0, 1.0, false},
        {"go movetime 1000", {0, 3, false, 1000}, WHITE, false, 0, true, 15.0, 3.0, false},
        {"go", {0, 2, false, 1000}, WHITE, false, 0, true, 10.0, 2.0, false},
    };
    for (const Expected& e : cases) check(e);
}

TEST(GoLimits, InfinitePonderNodesAndUnknownTokens) {
    const Expected cases[] = {
        {"go infinite", PLAIN, WHITE, false, 0, false, 0, 0, true},
        {"go ponder wtime 60000 btime 60000", PLAIN, WHITE, false, 0, true, 56.0 / 30, 28.0, true},
        {"go nodes 1000", PLAIN, WHITE, false, 0, false, 0, 0, false, true, 1000},
        {"go nodes 1", PLAIN, WHITE, false, 0, false, 0, 0, false, true, 1},
        {"go nodes 123456789012 movetime 50", PLAIN, WHITE, false, 0, true, 0.25, 0.05, false, true, 123456789012},
        {"go infinite nodes 500", PLAIN, WHITE, false, 0, false, 0, 0, true, true, 500},
        // No budget at all is no limit, not an empty one.
        {"go nodes 0", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go nodes -20", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go ", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go searchmoves e2e4 d2d4 depth 3", PLAIN, WHITE, true, 3, false, 0, 0, false},
        {"go    depth    7   ", PLAIN, WHITE, true, 7, false, 0, 0, false},
        // A value keyword without its number is read as absent, and the word
        // that stands there instead is read as a keyword again.
        {"go depth movetime 100", PLAIN, WHITE, false, 0, true, 0.5, 0.1, false},
        {"go Depth 5 INFINITE", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go depth abc", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go wtime btime 2000", PLAIN, BLACK, false, 0, true, 0.03, 0.45, false},
        {"go wtime btime 2000", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go depth -3", PLAIN, WHITE, false, 0, false, 0, 0, false},
        {"go depth +4", PLAIN, WHITE, true, 4, false, 0, 0, false},
    };
    for (const Expected& e : cases) check(e);
}

TEST(GoLimits, ReadsEveryValueKeyword) {
    GoCommand c;
    // The node count exceeds 32 bits, so a narrower field would fail here.
    go_read_command("go wtime 1500 btime 2500 winc 10 binc 20 movestogo 7 nodes 123456789012 movetime 40",
                    start_board(), c);
    EXPECT_DOUBLE_EQ(c.wtime, 1.5);
    EXPECT_DOUBLE_EQ(c.btime, 2.5);
    EXPECT_DOUBLE_EQ(c.winc, 0.01);
    EXPECT_DOUBLE_EQ(c.binc, 0.02);
    EXPECT_DOUBLE_EQ(c.movetime, 0.04);
    EXPECT_EQ(c.movestogo, 7);
    EXPECT_EQ(c.nodes, 123456789012LL);
    // Minus one marks a keyword that was not given, which keeps it apart from an explicit 0.
    EXPECT_EQ(c.depth, -1);
    EXPECT_EQ(c.mate, -1);
    EXPECT_FALSE(c.infinite);
    EXPECT_FALSE(c.ponder);
}

// The list runs from "searchmoves" to the next keyword; words that are no
// move are dropped, and it reaches the limits whole.
TEST(GoLimits, SearchmovesListsTheMovesUpToTheNextKeyword) {
    // Reading checks only the form of a move: "e7e5q" and "e1g1" are kept though neither is legal
    // at the start, while "xyz" is dropped. In the second row wtime closes the list, so the later
    // g1f3 stays out; in the last one a second searchmoves adds to the first.
    const struct {
        const char* line;
        std::vector<std::string> moves;
        int depth;
    } cases[] = {
        {"go searchmoves e2e4 d2d4 depth 3", {"e2e4", "d2d4"}, 3},
        {"go depth 3 searchmoves e2e4 xyz e7e5q e1g1 wtime 100 g1f3", {"e2e4", "e7e5q", "e1g1"}, 3},
        {"go searchmoves", {}, -1},
        {"go g1f3 searchmoves b1c3 infinite searchmoves a2a3", {"b1c3", "a2a3"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        GoCommand cmd;
        go_read_command(c.line, start_board(), cmd);
        EXPECT_EQ(move_texts(cmd.searchmoves, cmd.searchmove_count), c.moves);
        EXPECT_EQ(cmd.depth, c.depth);
        SearchLimits l{};
        go_set_limits(cmd, PLAIN, WHITE, l);
        EXPECT_EQ(move_texts(l.search_moves, l.search_move_count), c.moves);
    }
}

// A GUI's line that lacks a number costs that limit only: one info string
// line per missing number, the process lives on, and the limits read are
// those of the other keywords.
TEST(GoLimits, ValueKeywordWithoutItsNumberIsReportedAndAbsent) {
    const struct {
        const char* line;
        int reports;
        int depth, movestogo;
        double wtime;
        int64_t nodes;
    } cases[] = {
        {"go wtime", 1, -1, -1, -1.0, 0},
        {"go depth 3 movestogo", 1, 3, -1, -1.0, 0},
        {"go nodes", 1, -1, -1, -1.0, 0},
        {"go infinite mate  ", 1, -1, -1, -1.0, 0},
        {"go depth infinite wtime 500", 1, -1, -1, 0.5, 0},
        {"go wtime depth movestogo 5 nodes", 3, -1, 5, -1.0, 0},
        {"go depth 2 nodes 7", 0, 2, -1, -1.0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        GoCommand cmd;
        capture_begin();
        go_read_command(c.line, start_board(), cmd);
        std::vector<std::string> out = capture_end();
        EXPECT_EQ(out, std::vector<std::string>(c.reports, "info string parse_go(): missing argument"));
        EXPECT_EQ(cmd.depth, c.depth);
        EXPECT_EQ(cmd.movestogo, c.movestogo);
        EXPECT_DOUBLE_EQ(cmd.wtime, c.wtime);
        EXPECT_EQ(cmd.nodes, c.nodes);
    }
}
