// The limited strength in-process: what a rating means (budget, spread,
// margin), how a line is picked among the candidates, the least thinking
// time, and limited searches on this test program's threads.
#include <cmath>
#include <set>

#include "base/util.h"
#include "driver_fixture.h"
#include "search/report.h"
#include "search/strength.h"

namespace {

const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";

PvLine line_of(int move, int value) {
    PvLine l{};
    l.move = move;
    l.value = value;
    l.pv[0] = static_cast<Move>(move);
    return l;
}

}  // namespace

// Below and above the range a rating counts as its bound; in between a
// higher rating calculates more, weighs fewer lines and strays less.
TEST(StrengthPlan, HigherRatingsSearchMoreAndStrayLess) {
    const StrengthPlan low = strength_plan(STRENGTH_ELO_MIN);
    const StrengthPlan high = strength_plan(STRENGTH_ELO_MAX);
    for (int elo : {0, STRENGTH_ELO_MIN - 1, -100000}) {
        EXPECT_EQ(strength_plan(elo).nodes, low.nodes) << elo;
        EXPECT_EQ(strength_plan(elo).spread, low.spread) << elo;
    }
    for (int elo : {STRENGTH_ELO_MAX + 1, 100000}) {
        EXPECT_EQ(strength_plan(elo).nodes, high.nodes) << elo;
        EXPECT_EQ(strength_plan(elo).margin, high.margin) << elo;
    }
    StrengthPlan prev = low;
    for (int elo = STRENGTH_ELO_MIN + 10; elo <= STRENGTH_ELO_MAX; elo += 10) {
        SCOPED_TRACE(elo);
        const StrengthPlan p = strength_plan(elo);
        EXPECT_GT(p.nodes, prev.nodes);
        EXPECT_LE(p.spread, prev.spread);
        EXPECT_LE(p.margin, prev.margin);
        EXPECT_LE(p.lines, prev.lines);
        EXPECT_GE(p.lines, 1);
        EXPECT_GT(p.spread, 0);
        prev = p;
    }
    EXPECT_EQ(low.lines, STRENGTH_LINES);
    EXPECT_LT(high.spread, low.spread);
    EXPECT_LT(high.margin, low.margin);
}

TEST(StrengthPick, BestWithoutSpreadOtherwiseWithinTheMargin) {
    // values 50, 40, -100 (beyond a margin of 100), 45, and a line without a move
    const PvLine lines[5] = {line_of(101, 50), line_of(102, 40), line_of(103, -100), line_of(104, 45),
                             line_of(MOVE_NONE, 900)};
    const StrengthPlan spread{1000, 4, 20, 100};
    const StrengthPlan none{1000, 4, 0, 100};
    const struct {
        const char* what;
        const PvLine* lines;
        int count;
        StrengthPlan plan;
        double draw;
        int expected;
    } cases[] = {
        {"no spread: the best", lines, 5, none, 0.99, 0},
        {"no spread, best not first", lines + 1, 3, none, 0.0, 2},
        {"lowest draw: the first line in the margin", lines, 5, spread, 0.0, 0},
        {"highest draw: the last line in the margin", lines, 5, spread, 0.999999, 3},
        {"a lone line", lines + 2, 1, spread, 0.7, 0},
        {"no line with a move", lines + 4, 1, spread, 0.5, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(strength_pick_line(c.lines, c.count, c.plan, c.draw), c.expected) << c.what;
}

// Over evenly spread draws each line is played in proportion to
// e^(-gap / spread); a line past the margin never.
TEST(StrengthPick, LinesArePlayedByTheirWeights) {
    // gaps 0, 20, 121 (past the margin), 40 and 120 (just within it)
    const PvLine lines[5] = {line_of(101, 30), line_of(102, 10), line_of(103, 30 - 121), line_of(104, -10),
                             line_of(105, 30 - 120)};
    const StrengthPlan plan{1000, 5, 20, 120};
    const double weight[5] = {1.0, std::exp(-1.0), 0.0, std::exp(-2.0), std::exp(-6.0)};
    double sum = 0.0;
    for (double w : weight) sum += w;
    int played[5] = {};
    constexpr int DRAWS = 100000;
    for (int i = 0; i < DRAWS; i++) played[strength_pick_line(lines, 5, plan, (i + 0.5) / DRAWS)]++;
    for (int i = 0; i < 5; i++) EXPECT_NEAR(played[i] / double(DRAWS), weight[i] / sum, 0.0005) << "line " << i;
}

TEST(StrengthThink, AShareOfTheBudgetNeverPastTheHardLimit) {
    const struct {
        const char* what;
        bool time_capped;
        double soft, hard, share;
        int root_count;
        double expected;
    } cases[] = {
        {"no clock: no least time", false, 0.0, 0.0, 0.8, 20, 0.0},
        {"a share of the soft limit", true, 2.0, 10.0, 0.5, 20, 1.0},
        {"a fixed time per move is used whole", true, 2.5, 0.5, 0.5, 20, 0.5},
        {"a forced move: a quarter", true, 2.0, 10.0, 0.8, 1, 0.4},
        {"an empty clock: none", true, 0.0, 0.0, 0.9, 20, 0.0},
    };
    for (const auto& c : cases) {
        SearchLimits l{};
        l.time_capped = c.time_capped;
        l.soft_limit = c.soft;
        l.hard_limit = c.hard;
        EXPECT_DOUBLE_EQ(strength_think_time(l, c.share, c.root_count), c.expected) << c.what;
    }
}

class StrengthSearch : public DriverTest {
protected:
    void TearDown() override {
        set_option("UCI_LimitStrength", "false");
        set_option("UCI_Elo", "1500");
        DriverTest::TearDown();
    }
    static uint64_t helper_nodes() {
        uint64_t n = 0;
        for (int t = 1; t < search_thread_count; t++) n += search_threads[t].nodes;
        return n;
    }
};

// Thread 0 alone searches the candidate lines, and ends just past the budget where
// the full search to the same depth goes on; the move played is one of the
// candidate lines.
TEST_F(StrengthSearch, ALimitedSearchIsSmallerAndPlaysACandidate) {
    set_option("UCI_Elo", "1400");
    const StrengthPlan plan = strength_plan(1400);
    const uint64_t budget = plan.nodes;
    ASSERT_GT(plan.lines, 1);
    ASSERT_GT(search_thread_count, 1) << "the helpers must take part in a full search";
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 9); });
    const uint64_t full = report_nodes_total();
    ASSERT_GT(full, 4 * budget);
    EXPECT_FALSE(strength_active());

    set_option("UCI_LimitStrength", "true");
    random_seed(7);
    std::set<int> played;
    for (int i = 0; i < 12; i++) {
        tt_clear();
        run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 9); });
        ASSERT_TRUE(strength_active());
        EXPECT_GE(report_nodes_total(), budget);
        EXPECT_LE(report_nodes_total(), budget + budget / 32 + 100);
        EXPECT_EQ(helper_nodes(), 0u);
        EXPECT_EQ(search_limits.extra_pv_lines, plan.lines - 1);
        ASSERT_EQ(strength_run.line_count, plan.lines);
        const Move move = strength_run.played;
        ASSERT_NE(move, MOVE_NONE);
        std::set<int> candidates;
        for (int k = 0; k < strength_run.line_count; k++) candidates.insert(strength_run.lines[k].move);
        EXPECT_EQ(candidates.size(), static_cast<size_t>(plan.lines));
        EXPECT_TRUE(candidates.count(move)) << "played a move no line shows";
        played.insert(move);
        capture_begin();
        report_best_move();
        std::vector<std::string> out = capture_end();
        char text[8];
        move_format(move, text, sizeof text);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(split_words(out.back()).at(1), text) << "the bestmove is the move chosen";
    }
    EXPECT_GT(played.size(), 1u) << "at 1400 the same position does not always get the same move";
}

// A smaller "go nodes" still holds, a depth limit too, "MultiPV" only
// shows more; and switched off, the rating changes nothing.
TEST_F(StrengthSearch, TheGoLimitsStillHoldAndTheRatingAloneDoesNothing) {
    set_option("UCI_LimitStrength", "true");
    set_option("UCI_Elo", "2150");
    run(MIDDLEGAME, [](SearchLimits& l) {
        l.node_capped = true;
        l.node_cap = 3000;
    });
    EXPECT_LE(report_nodes_total(), 3000u + 100u);
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 2); });
    EXPECT_EQ(strength_run.lines[0].depth, 2);
    EXPECT_LT(report_nodes_total(), strength_plan(2150).nodes);

    // More lines than the candidates are searched and shown, not played.
    set_option("UCI_Elo", "1700");
    set_option("MultiPV", "7");
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 3); });
    EXPECT_EQ(search_limits.extra_pv_lines, 6);
    EXPECT_EQ(strength_run.line_count, strength_plan(1700).lines);
    set_option("MultiPV", "1");

    set_option("UCI_LimitStrength", "false");
    for (const char* elo : {"1350", "2150"}) {
        set_option("UCI_Elo", elo);
        tt_clear();
        run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 5); });
        EXPECT_FALSE(strength_active());
        EXPECT_EQ(search_limits.extra_pv_lines, 0);
        EXPECT_FALSE(search_limits.node_capped);
    }
}
