// The stop decision of thread 0: the value-drop signal of a new best line,
// and the time and depth rules after a line and at a poll.
#include <gtest/gtest.h>

#include "support/driver_support.h"
#include "search/search.h"
#include "search/stop.h"

namespace {

class Stop : public ::testing::Test {
  protected:
    void SetUp() override {
        driver_engine_init();
        search_reset();
    }
    void TearDown() override { search_reset(); }
    static SearchThread& th() { return search_threads[0]; }
    static PvLine line(int value, int depth) {
        PvLine l{};
        l.value = value;
        l.depth = depth;
        return l;
    }
    // A search with a soft limit of 10 s and a hard limit of 20 s.
    static void time_capped() {
        search_limits.time_capped = true;
        search_limits.soft_limit = 10.0;
        search_limits.hard_limit = 20.0;
    }
};

TEST_F(Stop, AValueDropCancelsTheEasyMoveAndTheLimit) {
    th().prev_value = 40;
    th().easy_move = true;
    th().limit_reached = true;
    stop_note_best_line(th(), line(-10, 3));  // 50 below: a drop
    EXPECT_TRUE(th().value_drop);
    EXPECT_FALSE(th().easy_move);
    EXPECT_FALSE(th().limit_reached);

    th().limit_reached = true;
    stop_note_best_line(th(), line(-9, 3));  // 49 below: no drop
    EXPECT_FALSE(th().value_drop);
    EXPECT_TRUE(th().limit_reached);

    stop_note_best_line(th(), line(-100, 1));  // depth 1 never signals
    EXPECT_FALSE(th().value_drop);
}

// After a finished line at depth 5 (depth 1 would test the easy move).
TEST_F(Stop, TimeRulesAfterALine) {
    const struct {
        double elapsed;
        bool drop_before, best_changed, easy_move;
        bool stops;
    } cases[] = {
        {9.9, false, true, false, false},  {10.0, false, true, false, true},   // the soft limit
        {10.0, true, true, false, false},                                     // a drop buys time
        {6.0, false, false, false, true},  {5.9, false, false, false, false}, // settled at 0.6
        {7.0, false, true, false, false},  {7.0, true, false, false, false},  // not settled
        {2.0, true, true, true, true},     {1.9, false, false, true, false},  // easy at 0.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed << " drop " << c.drop_before << " changed "
                                        << c.best_changed << " easy " << c.easy_move);
        search_reset();
        time_capped();
        th().elapsed = c.elapsed;
        th().value_drop = c.drop_before;  // becomes the previous iteration's drop
        th().best_changed = c.best_changed;
        th().easy_move = c.easy_move;
        stop_line_end(th(), 5);
        EXPECT_EQ(th().limit_reached, c.stops);
        EXPECT_EQ(stop_now(th()), c.stops);
    }
}

TEST_F(Stop, EasyMoveNeedsAMarginAtDepthOne) {
    const struct {
        int best, second;
        bool easy;
    } cases[] = {{200, 50, true}, {200, 51, false}};
    for (const auto& c : cases) {
        search_reset();
        th().root_list.count = 2;
        th().root_list.values[0] = static_cast<int16_t>(c.best);
        th().root_list.values[1] = static_cast<int16_t>(c.second);
        stop_line_end(th(), 1);
        EXPECT_EQ(th().easy_move, c.easy) << c.best << " vs " << c.second;
    }
}

// Under a node budget every thread polls after its share of it, cut in 32,
// at least every 100 nodes and at most every 10000; the budget is spent once
// the nodes of all threads reach it, not only once they pass it, and one node
// is a budget too.
TEST_F(Stop, NodeBudgetIntervalAndEnd) {
    ASSERT_EQ(search_thread_count, 4) << "the shares below are for four threads";
    EXPECT_EQ(stop_check_interval(), 10000) << "no budget";
    const struct {
        uint64_t cap;
        int interval;
    } intervals[] = {{1, 100}, {12800, 100}, {12928, 101}, {1280000, 10000}, {1280128, 10000}, {99999999999, 10000}};
    for (const auto& c : intervals) {
        search_reset();
        search_limits.node_capped = true;
        search_limits.node_cap = c.cap;
        EXPECT_EQ(stop_check_interval(), c.interval) << c.cap;
    }
    for (uint64_t cap : {uint64_t{1}, uint64_t{5000}}) {
        for (uint64_t spent : {cap - 1, cap}) {
            SCOPED_TRACE(testing::Message() << spent << " of " << cap << " nodes");
            search_reset();
            search_limits.node_capped = true;
            search_limits.node_cap = cap;
            // Counted on a helper: the budget is the whole search's.
            search_threads[2].nodes = spent;
            stop_line_end(th(), 3);
            EXPECT_EQ(th().limit_reached, spent == cap);
            EXPECT_EQ(stop_helper_now(search_threads[1]), spent == cap);
        }
    }
}

TEST_F(Stop, PollRulesAndTheUntilStoppedSearch) {
    const struct {
        double elapsed;
        int root_move_index;
        bool drop;
        bool stops;
    } cases[] = {
        {20.0, 5, true, true},    // the hard limit cuts always
        {10.0, 0, false, true},   // the soft limit on the first root move
        {10.0, 1, false, false},  // a later root move is finished
        {10.0, 0, true, false},   // a drop buys time
        {9.9, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed << " move " << c.root_move_index);
        search_reset();
        time_capped();
        th().elapsed = c.elapsed;
        th().root_move_index = c.root_move_index;
        th().value_drop = c.drop;
        stop_poll(th());
        EXPECT_EQ(th().limit_reached, c.stops);
        search_limits.until_stopped.store(true);
        EXPECT_FALSE(stop_now(th())) << "infinite and ponder end only by stop";
        search_limits.until_stopped.store(false);
    }
    search_reset();
    search_limits.depth_capped = true;
    search_limits.depth_cap = 4;
    th().root_depth = 5;
    stop_poll(th());
    EXPECT_TRUE(th().limit_reached) << "deeper than the cap";
    th().stop.store(true);
    search_limits.until_stopped.store(true);
    EXPECT_TRUE(stop_now(th())) << "stop always ends";
}

}  // namespace
