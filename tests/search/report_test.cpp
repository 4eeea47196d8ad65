// Reporting: mate distances, pv text, which thread's line is displayed, the
// multi-PV slots and the choice of the bestmove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "board/board.h"
#include "board/move.h"
#include "base/timer.h"
#include "board/tables.h"
#include "support/driver_support.h"
#include "search/report.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

Move mv(const char* t) {
    Square from = square_at(file_from_letter(t[0]), row_from_digit(t[1]));
    Square to = square_at(file_from_letter(t[2]), row_from_digit(t[3]));
    if (t[4] == '\0') return move_build(from, to);
    return move_build(from, to, MOVE_PROMOTION, static_cast<int>(std::strchr("nbrq", t[4]) - "nbrq"));
}

void set_line(int thread, int index, std::initializer_list<const char*> moves, int value, int depth,
              int bound = BOUND_EXACT) {
    PvLine& l = search_threads[thread].pv_store[index];
    int n = 0;
    for (const char* m : moves) l.pv[n++] = mv(m);
    l.pv[n] = MOVE_NONE;
    l.move = n > 0 ? l.pv[0] : MOVE_NONE;
    l.value = value;
    l.depth = depth;
    l.bound = bound;
}

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        driver_engine_init();
        saved_ = search_switches;
        search_switches = SearchSwitches{false, false, false, true, true};
        search_reset();
        report_clear_slots();
        search_limits.extra_pv_lines = 0;
    }
    void TearDown() override {
        search_switches = saved_;
        search_limits.extra_pv_lines = 0;
        search_reset();
    }
    // Reports line `index` of `thread` and returns what was printed.
    std::vector<std::string> report(int thread, int index = 0) {
        search_threads[thread].pv_index = index;
        capture_begin();
        report_pv(search_threads[thread]);
        return capture_end();
    }
    SearchSwitches saved_;
};

}  // namespace

TEST(ReportText, MateDistanceFromValue) {
    const struct {
        int value, mate;
    } cases[] = {
        {29999, 1}, {29997, 2}, {29995, 3}, {29998, 1}, {29745, 128}, {29744, 0}, {0, 0},
        {-29744, 0}, {-29745, -127}, {-29998, -1}, {-29996, -2}, {-30000, 0 - 0},
    };
    for (const auto& c : cases) EXPECT_EQ(report_mate_distance(c.value), c.mate) << c.value;
}

// A stored line is the move and the child's line, cut so that the line and
// its terminator fill MAX_HEIGHT moves at the most.
TEST(ReportText, StoredLineIsTheMoveAndTheChildsLineCutToFit) {
    static Move child[MAX_HEIGHT + 8];
    static PvLine line;
    for (int length : {0, 3, MAX_HEIGHT - 3, MAX_HEIGHT - 2, MAX_HEIGHT - 1, MAX_HEIGHT + 5}) {
        SCOPED_TRACE(length);
        for (int i = 0; i < length; i++) child[i] = static_cast<Move>(100 + i);
        child[length] = MOVE_NONE;
        std::fill(line.pv, line.pv + MAX_HEIGHT, static_cast<Move>(7));
        pv_line_store(line, 42, child, -35, BOUND_UPPER, 6);
        EXPECT_EQ(line.move, 42);
        EXPECT_EQ(line.value, -35);
        EXPECT_EQ(line.bound, BOUND_UPPER);
        EXPECT_EQ(line.depth, 6);
        EXPECT_EQ(line.pv[0], 42);
        const int kept = std::min(length, MAX_HEIGHT - 2);
        for (int i = 0; i < kept; i++) ASSERT_EQ(line.pv[i + 1], 100 + i) << i;
        EXPECT_EQ(line.pv[kept + 1], MOVE_NONE);
    }
}

TEST(ReportText, PvTextCutAtAMoveBoundary) {
    driver_tables_init();
    Move pv[MAX_HEIGHT];
    char text[512];
    pv[0] = MOVE_NONE;
    pv_write_text(pv, text, sizeof text);
    EXPECT_STREQ(text, "");

    pv[0] = mv("e2e4"), pv[1] = mv("e7e5"), pv[2] = mv("a7a8q"), pv[3] = MOVE_NULL, pv[4] = MOVE_NONE;
    pv_write_text(pv, text, sizeof text);
    EXPECT_STREQ(text, "e2e4 e7e5 a7a8q null");

    // 200 promotions of 5 characters each cannot fit: the text keeps whole
    // moves, never ends with a space and stays inside the buffer.
    for (int i = 0; i < 200; i++) pv[i] = mv("b7b8n");
    pv[200] = MOVE_NONE;
    std::memset(text, 'x', sizeof text);
    pv_write_text(pv, text, sizeof text);
    size_t len = std::strlen(text);
    EXPECT_LE(len, 511u);
    EXPECT_GE(len, 511u - 6);
    EXPECT_NE(text[len - 1], ' ');
    EXPECT_EQ((len + 1) % 6, 0u) << "whole moves of 5 plus a space each";
}

TEST_F(Report, HelperLineShownOnlyWhenDeeperOrBetter) {
    set_line(1, 0, {"e2e4", "e7e5"}, 10, 5);
    auto out = report(1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "info multipv 1 depth 5 seldepth 0 score cp 10 time 0 nodes 0 pv e2e4 e7e5");

    set_line(2, 0, {"d2d4"}, 5, 5);  // as deep, worse
    EXPECT_TRUE(report(2).empty());
    set_line(2, 0, {"d2d4"}, 10, 5);  // as deep, equal
    EXPECT_TRUE(report(2).empty());
    set_line(3, 0, {"c2c4"}, 4, 4);  // shallower, whatever the value
    EXPECT_TRUE(report(3).empty());

    set_line(3, 0, {"c2c4"}, 11, 5);  // as deep, better
    search_threads[3].nodes = 777;
    search_threads[3].seldepth = 9;
    out = report(3);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "info multipv 1 depth 5 seldepth 9 score cp 11 time 0 nodes 777 pv c2c4");

    set_line(2, 0, {"g1f3"}, -50, 6);  // deeper, whatever the value
    search_threads[2].nodes = 100;     // the nodes shown are the sum over the threads
    out = report(2);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "info multipv 1 depth 6 seldepth 0 score cp -50 time 0 nodes 877 pv g1f3");
}

TEST_F(Report, BoundsAndMateForms) {
    const struct {
        int value, bound;
        const char* text;
    } cases[] = {
        {25, BOUND_LOWER, "score cp 25 lowerbound time"},
        {26, BOUND_UPPER, "score cp 26 upperbound time"},
        {29995, BOUND_EXACT, "score mate 3 time"},
        {29997, BOUND_LOWER, "score mate 2 lowerbound time"},
    };
    int depth = 2;
    for (const auto& c : cases) {
        set_line(1, 0, {"e2e4"}, c.value, depth++, c.bound);
        auto out = report(1);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NE(out[0].find(c.text), std::string::npos) << out[0];
    }
    // Being mated in 2 from the side to move's view.
    set_line(1, 0, {"e2e4"}, -30000 + 4, depth++);
    auto out = report(1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("score mate -2 time"), std::string::npos) << out[0];
    // A line without a bound updates the slot but prints nothing.
    set_line(1, 0, {"e2e4"}, 0, depth++, BOUND_NONE);
    EXPECT_TRUE(report(1).empty());
    EXPECT_EQ(report_slots[0].depth, depth - 1);
}

TEST_F(Report, DepthOneLinesWaitForTheLastLineOfTheIteration) {
    search_limits.extra_pv_lines = 2;
    set_line(0, 0, {"e2e4"}, 30, 1);
    EXPECT_TRUE(report(0, 0).empty());
    set_line(0, 1, {"d2d4"}, 20, 1);
    EXPECT_TRUE(report(0, 1).empty());
    set_line(0, 2, {"c2c4"}, 10, 1);
    auto out = report(0, 2);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(starts_with(out[0], "info multipv 1 depth 1 ")) << out[0];
    EXPECT_NE(out[0].find("pv e2e4"), std::string::npos);
    EXPECT_NE(out[1].find("pv d2d4"), std::string::npos);
    EXPECT_TRUE(starts_with(out[2], "info multipv 3 depth 1 ")) << out[2];
    EXPECT_NE(out[2].find("pv c2c4"), std::string::npos);
}

TEST_F(Report, LaterLineIsInsertedAboveTheFirstLineItBeats) {
    search_limits.extra_pv_lines = 2;
    set_line(0, 0, {"e2e4"}, 30, 1);
    report(0, 0);
    set_line(0, 1, {"d2d4"}, 20, 1);
    report(0, 1);
    set_line(0, 2, {"c2c4"}, 10, 1);
    report(0, 2);
    // Depth 2: line 0 drops to 5, then line 1 comes in at 25 and goes first;
    // it replaces the old line 1, whose slot the shift overwrites.
    set_line(0, 0, {"e2e4"}, 5, 2);
    report(0, 0);
    set_line(0, 1, {"g1f3"}, 25, 2);
    auto out = report(0, 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NE(out[0].find("depth 2 seldepth 0 score cp 25 time 0 nodes 0 pv g1f3"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("depth 2 seldepth 0 score cp 5 time 0 nodes 0 pv e2e4"), std::string::npos) << out[1];
    EXPECT_NE(out[2].find("depth 1 seldepth 0 score cp 10 time 0 nodes 0 pv c2c4"), std::string::npos) << out[2];
}

TEST_F(Report, BestMoveFromTheDeepestThreadAndTheTrueNodeSum) {
    const struct {
        int depth[4], value[4];
        const char* expected;
    } cases[] = {
        {{5, 6, 6, 4}, {0, 10, 10, 90}, "bestmove d2d4 ponder d7d5"},  // deepest; tie on value keeps the lower index
        {{5, 5, 5, 5}, {3, 2, 4, 4}, "bestmove c2c4 ponder c7c5"},    // same depth: the best value, first of equals
        {{7, 6, 6, 6}, {-5, 10, 10, 10}, "bestmove e2e4 ponder e7e5"},
    };
    for (const auto& c : cases) {
        set_line(0, 0, {"e2e4", "e7e5"}, c.value[0], c.depth[0]);
        set_line(1, 0, {"d2d4", "d7d5"}, c.value[1], c.depth[1]);
        set_line(2, 0, {"c2c4", "c7c5"}, c.value[2], c.depth[2]);
        set_line(3, 0, {"g1f3"}, c.value[3], c.depth[3]);
        for (int t = 0; t < 4; t++) search_threads[t].nodes = 1000u * (t + 1);
        capture_begin();
        report_best_move();
        auto out = capture_end();
        ASSERT_EQ(out.size(), 3u);
        EXPECT_TRUE(starts_with(out[0], "info time 0 nodes 10000 nps 0 cpuload 0")) << out[0];
        EXPECT_TRUE(starts_with(out[1], "info hashfull ")) << out[1];
        EXPECT_EQ(out[2], c.expected);
    }
    // A line of one move has no ponder move; a null move is never offered.
    set_line(0, 0, {"g1f3"}, 0, 9);
    capture_begin();
    report_best_move();
    EXPECT_EQ(capture_end().back(), "bestmove g1f3");
    set_line(0, 0, {"g1f3", "e2e4"}, 0, 9);
    search_threads[0].pv_store[0].pv[1] = MOVE_NULL;
    capture_begin();
    report_best_move();
    EXPECT_EQ(capture_end().back(), "bestmove g1f3");
    // Nothing searched (no legal move): the score of the position on a line
    // of its own, then the protocol's null move.
    const struct {
        const char* fen;
        const char* score_line;
    } ends[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score mate 0"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score cp 0"},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.fen);
        search_reset();
        board_from_fen(root_board, e.fen);
        capture_begin();
        report_best_move();
        auto out = capture_end();
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out[out.size() - 2], e.score_line);
        EXPECT_EQ(out.back(), "bestmove 0000");
    }
}

// The speed is nodes over elapsed time as soon as a few milliseconds have
// passed: a blitz search, all of it shorter than a second, shows its speed.
TEST_F(Report, SpeedFromTheFirstMilliseconds) {
    const struct {
        double elapsed;
        const char* line;
    } cases[] = {
        {0.0, "info time 0 nodes 10000 nps 0 cpuload 0"},
        {0.004, "info time 4 nodes 10000 nps 0 cpuload 0"},  // too soon to tell
        {0.005, "info time 5 nodes 10000 nps 2000000 cpuload 0"},
        {0.02, "info time 20 nodes 10000 nps 500000 cpuload 0"},
        {0.5, "info time 500 nodes 10000 nps 20000 cpuload 0"},
        {2.0, "info time 2000 nodes 10000 nps 5000 cpuload 0"},
    };
    set_line(0, 0, {"e2e4"}, 0, 3);
    for (const auto& c : cases) {
        search_threads[0].nodes = 10000;
        search_threads[0].elapsed = c.elapsed;
        capture_begin();
        report_best_move();
        EXPECT_EQ(capture_end().at(0), c.line);
    }
    // The iteration line reads the search's clock: started half a second ago.
    search_threads[0].timer = Timer{now_real() - 0.5, now_cpu(), true};
    capture_begin();
    report_iteration(7);
    double seconds = now_real() - search_threads[0].timer.start_real;
    std::vector<std::string> out = capture_end();
    ASSERT_EQ(out.size(), 1u);
    size_t at = out[0].find(" nps ");
    ASSERT_NE(at, std::string::npos) << out[0];
    double nps = std::stod(out[0].substr(at + 5));
    EXPECT_GE(nps, 10000 / seconds - 1) << out[0];
    EXPECT_LE(nps, 10000 / 0.5 + 1) << out[0];
}

TEST_F(Report, SeveralLinesShowThreadZeroOnly) {
    search_limits.extra_pv_lines = 1;
    set_line(0, 0, {"e2e4"}, 30, 3);
    report(0, 0);
    set_line(0, 1, {"d2d4"}, 20, 3);
    ASSERT_EQ(report(0, 1).size(), 2u);
    // A deeper helper line would sit beside thread 0's lines: not shown.
    set_line(1, 0, {"e2e4", "e7e5"}, 25, 6);
    EXPECT_TRUE(report(1).empty());
    EXPECT_EQ(report_slots[0].depth, 3);
    // Thread 0's later lines are taken even when its line 0 is not deeper.
    set_line(0, 1, {"c2c4"}, 15, 3);
    auto out = report(0, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[1].find("pv c2c4"), std::string::npos) << out[1];
}

TEST_F(Report, SeveralLinesPlayTheMoveShownAsLineOne) {
    search_limits.extra_pv_lines = 1;
    set_line(0, 0, {"e2e4", "e7e5"}, 30, 3);
    report(0, 0);
    set_line(0, 1, {"d2d4", "d7d5"}, 20, 3);
    report(0, 1);
    // A deeper helper line is not shown, so it is not played either.
    set_line(1, 0, {"g1f3", "g8f6"}, 25, 6);
    EXPECT_TRUE(report(1).empty());
    capture_begin();
    report_best_move();
    EXPECT_EQ(capture_end().back(), "bestmove e2e4 ponder e7e5");
    // A later line that beats line 0 is shown first, and played.
    set_line(0, 1, {"c2c4"}, 40, 3);
    auto out = report(0, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find("pv c2c4"), std::string::npos) << out[0];
    capture_begin();
    report_best_move();
    EXPECT_EQ(capture_end().back(), "bestmove c2c4");
}
