// End to end through the built programs: the node budget of "go nodes" (the
// search stops just past it, or earlier by its clock, and not at all while
// analysing or pondering) and the root moves of "searchmoves".
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/board.h"
#include "support/driver_support.h"
#include "support/engine_session.h"

namespace {

const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";
// A sanitized build on two busy cores is slow; only the answer is under test.
constexpr double ANSWER_WAIT = 60.0;
// Thread 0 always finishes its first line of depth 1 (a few hundred nodes
// at most in these positions), even when the helpers spend the budget first.
constexpr long long FIRST_LINE_NODES = 500;

// The node count of the search's final statistics line.
long long final_nodes(const std::vector<std::string>& lines) {
    long long nodes = -1;
    for (const std::string& l : lines)
        if (starts_with(l, "info time ")) info_field(l, "nodes", nodes);
    return nodes;
}

// The overshoot the README promises: each thread runs at most one check
// interval past the budget, the budget over 32 shared out, at least 100.
long long allowed_past(long long budget, int threads) { return std::max(budget / 32, 100LL * threads); }

std::string bestmove_of(const std::vector<std::string>& lines) {
    std::vector<std::string> w = split_words(lines.back());
    return w.size() >= 2 && w[0] == "bestmove" ? w[1] : "";
}

bool listed(const std::set<std::string>& moves, const std::string& m) { return moves.count(m) > 0; }

}  // namespace

// The search stops just past the budget, or earlier when its clock runs out
// first.
TEST(GoNodes, EndsAtTheBudgetOrTheClockWhicheverComesFirst) {
    const struct {
        const char* program;
        const char* fen;
        const char* go;
        long long budget;
        bool budget_first;
    } cases[] = {
        {"brenk2", START_FEN, "go nodes 20000", 20000, true},
        {"brenk16", MIDDLEGAME, "go nodes 20000", 20000, true},
        {"brenk4", MIDDLEGAME, "go nodes 400000", 400000, true},
        // The clock would allow hours, even to its earliest stop (a settled
        // move at a fifth of the share): a sanitized build on busy cores
        // needs far more than seconds for the budget.
        {"brenk8", START_FEN, "go wtime 360000000 btime 360000000 nodes 300000", 300000, true},
        {"brenk4", MIDDLEGAME, "go movetime 200 nodes 1000000000000", 1000000000000LL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.go);
        EngineSession s;
        ASSERT_TRUE(s.start(c.program));
        s.position(c.fen);
        s.send(c.go);
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, ANSWER_WAIT));
        long long nodes = final_nodes(lines);
        if (c.budget_first) {
            EXPECT_GE(nodes, c.budget);
            EXPECT_LE(nodes, c.budget + allowed_past(c.budget, s.threads) + FIRST_LINE_NODES);
        } else {
            EXPECT_GT(nodes, 0);
            EXPECT_LT(nodes, c.budget);
        }
        expect_lines_legal(s.fen, lines);
    }
}

// Analysis and pondering search on past the budget as past the clock; after
// "ponderhit" the spent budget ends the search by itself, after "stop" the
// search ends as always.
TEST(GoNodes, InfiniteAndPonderIgnoreTheBudgetUntilReleased) {
    const struct {
        const char* go;
        const char* release;
    } cases[] = {
        {"go infinite nodes 1000", "stop"},
        {"go ponder nodes 1000", "ponderhit"},
        // The clock would allow over three minutes after the ponderhit.
        {"go ponder wtime 6000000 btime 6000000 nodes 1000", "ponderhit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.go);
        EngineSession s;
        ASSERT_TRUE(s.start("brenk4"));
        s.position(MIDDLEGAME);
        s.send(c.go);
        std::string line;
        std::vector<std::string> lines;
        // Depth 5 lies well past a thousand nodes here.
        ASSERT_TRUE(s.wait_for("info depth 5 seldepth", line, ANSWER_WAIT, &lines));
        std::vector<std::string> more = s.collect(0.3);
        lines.insert(lines.end(), more.begin(), more.end());
        EXPECT_EQ(count_prefix(lines, "bestmove"), 0);
        long long nodes = 0;
        ASSERT_TRUE(info_field(line, "nodes", nodes)) << line;
        EXPECT_GT(nodes, 1000);
        s.send(c.release);
        ASSERT_TRUE(s.until_bestmove(lines, ANSWER_WAIT));
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        expect_lines_legal(s.fen, lines);
    }
}

// Every line shown and the move played start with a listed move; MultiPV
// shows no more lines than there are listed moves.
TEST(GoSearchmoves, OnlyTheListedMovesAreSearched) {
    const struct {
        const char* go;
        const char* multipv;
        std::set<std::string> moves;
        bool infinite;
    } cases[] = {
        {"go depth 7 searchmoves a2a3 h2h3", "1", {"a2a3", "h2h3"}, false},
        {"go infinite searchmoves b1c3 d2d3", "3", {"b1c3", "d2d3"}, true},
        // Moves that are not legal here are left out of the list.
        {"go depth 5 searchmoves e2e5 g1f3 e7e5 b2b3", "3", {"g1f3", "b2b3"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.go);
        EngineSession s;
        ASSERT_TRUE(s.start("brenk4"));
        s.send(std::string("setoption name MultiPV value ") + c.multipv);
        s.position(START_FEN);
        s.send(c.go);
        std::vector<std::string> lines;
        if (c.infinite) {
            std::string line;
            ASSERT_TRUE(s.wait_for("info depth 6 seldepth", line, ANSWER_WAIT, &lines));
            s.send("stop");
        }
        ASSERT_TRUE(s.until_bestmove(lines, ANSWER_WAIT));
        EXPECT_TRUE(listed(c.moves, bestmove_of(lines))) << lines.back();
        std::set<std::string> shown;
        for (const std::string& l : lines) {
            if (!starts_with(l, "info multipv ")) continue;
            std::vector<std::string> pv = pv_words(l);
            ASSERT_FALSE(pv.empty()) << l;
            EXPECT_TRUE(listed(c.moves, pv[0])) << l;
            shown.insert(pv[0]);
        }
        EXPECT_EQ(count_prefix(lines, "info multipv 3 "), 0);
        if (std::string(c.multipv) == "3") {
            EXPECT_EQ(shown, c.moves) << "both listed moves get a line";
        }
        expect_lines_legal(s.fen, lines);
    }
}

// A list that names no legal move restricts nothing: the search runs as
// without it, with all the lines MultiPV asks for.
TEST(GoSearchmoves, NoLegalMoveListedIsNoList) {
    EngineSession s;
    ASSERT_TRUE(s.start("brenk2"));
    s.send("setoption name MultiPV value 3");
    s.position(START_FEN);
    s.send("go depth 4 searchmoves e2e5 e7e5 a1a1 xyz");
    std::vector<std::string> lines;
    ASSERT_TRUE(s.until_bestmove(lines, ANSWER_WAIT));
    std::set<std::string> shown;
    for (const std::string& l : lines)
        if (starts_with(l, "info multipv ") && !pv_words(l).empty()) shown.insert(pv_words(l)[0]);
    EXPECT_GE(shown.size(), 3u);
    EXPECT_GT(count_prefix(lines, "info multipv 3 depth 4 "), 0);
    EXPECT_NE(bestmove_of(lines), "");
    expect_lines_legal(s.fen, lines);
}

// One root move leaves nothing to choose: as with one legal move, a search
// without limits ends after depth 4 by itself.
TEST(GoSearchmoves, OneListedMoveEndsAfterDepthFour) {
    EngineSession s;
    ASSERT_TRUE(s.start("brenk4"));
    s.position(MIDDLEGAME);
    s.send("go searchmoves h2h3");
    std::vector<std::string> lines;
    ASSERT_TRUE(s.until_bestmove(lines, ANSWER_WAIT));
    EXPECT_TRUE(starts_with(lines.back(), "bestmove h2h3")) << lines.back();
    EXPECT_EQ(count_prefix(lines, "info depth 4"), 2) << "start and iteration line of depth 4";
    EXPECT_EQ(count_prefix(lines, "info depth 5"), 0);
}
