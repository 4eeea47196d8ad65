// The search driver in-process: root ordering, root extensions, the stop
// rules of iterative deepening, multi-PV limits, and the helpers' part in
// every search.
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "board/move.h"
#include "driver_fixture.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/report.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "support/legal_moves.h"

namespace {

const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";
const char* const KINGS_ONLY = "k7/8/8/8/8/8/8/7K w - - 0 1";

std::vector<std::string> list_texts(const MoveList& list) { return move_texts(list.moves, list.count); }

Move find_move(Board& b, const char* text) {
    MoveList list;
    movegen_legal(list, b);
    for (int i = 0; i < list.count; i++) {
        char t[8];
        move_format(list.moves[i], t, sizeof t);
        if (std::strcmp(t, text) == 0) return list.moves[i];
    }
    ADD_FAILURE() << "no legal move " << text;
    return MOVE_NONE;
}

}  // namespace

TEST_F(DriverTest, RootOrderIgnoresGenerationOrderThenPutsTableMoveAndCapturesFirst) {
    static Board b;
    board_from_fen(b, START_FEN);
    ordering_clear(search_threads[0]);
    MoveList list;
    movegen_legal(list, b);
    // Reverse the generated order: the result must not depend on it.
    std::reverse(list.moves, list.moves + list.count);
    root_list_order(list, b, search_threads[0]);
    for (int i = 1; i < list.count; i++) {
        EXPECT_LT(list.moves[i - 1] & 0xFFF, list.moves[i] & 0xFFF) << "ascending from, to";
        EXPECT_EQ(list.values[i], -24000);
    }
    EXPECT_EQ(list_texts(list).front(), "b1a3");

    tt_store(b.key, find_move(b, "g1f3"), 5, BOUND_EXACT, 0);
    root_list_order(list, b, search_threads[0]);
    std::vector<std::string> texts = list_texts(list);
    EXPECT_EQ(texts[0], "g1f3");
    EXPECT_EQ(texts[1], "b1a3");

    // Queen promotion first, quiet moves next, under-promotions last, rook before bishop before knight.
    board_from_fen(b, "8/P6k/8/8/8/8/8/K7 w - - 0 1");
    movegen_legal(list, b);
    root_list_order(list, b, search_threads[0]);
    EXPECT_EQ(list_texts(list),
              (std::vector<std::string>{"a7a8q", "a1b1", "a1a2", "a1b2", "a7a8r", "a7a8b", "a7a8n"}));

    // A winning capture before a losing one, both before quiet moves.
    board_from_fen(b, "4k3/8/2p5/3p4/4P3/8/3Q4/4K3 w - - 0 1");
    movegen_legal(list, b);
    root_list_order(list, b, search_threads[0]);
    texts = list_texts(list);
    EXPECT_EQ(texts[0], "e4d5");
    EXPECT_EQ(texts.back(), "d2d5");
}

TEST_F(DriverTest, RootReplyDepth) {
    const struct {
        const char* fen;
        const char* move;
        int list_count;
        int depth;  // for a root depth of 6
        bool capture_extended;
    } cases[] = {
        {"4k3/8/8/8/8/8/4n3/4K3 w - - 0 1", "e1e2", 5, 6, false},       // takes the last piece: 1 + 2 men
        {"4k3/8/8/3r4/8/8/3R4/3NK3 w - - 0 1", "d2d5", 20, 6, false},   // 3 against 2 pieces
        {"4k3/8/8/3r4/8/8/3R4/2NNK3 w - - 0 1", "d2d5", 20, 6, true},   // 4 against 2: only the exchange rule
        {"k7/8/8/8/8/8/7P/r6K w - - 0 1", "h1g2", 1, 6, false},         // the only evasion
        {"k7/8/8/8/8/8/7P/r6K w - - 0 1", "h1g2", 2, 5, false},         // the same move as one of two
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", 15, 6, false},       // gives check
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", 15, 5, false},
        {"4k3/8/8/8/8/P7/8/4K3 w - - 0 1", "a3a4", 6, 6, false},        // passed pawn
        {"4k3/1p6/8/8/8/P7/8/4K3 w - - 0 1", "a3a4", 6, 5, false},      // an enemy pawn in front on b
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 6, 6, false},     // wins a pawn, but passed first
        {"4k3/4p3/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 6, 6, true},    // a capture that wins
        {"4k3/8/2p5/3p4/8/8/3Q4/4K3 w - - 0 1", "d2d5", 20, 5, false},  // a capture that loses the queen
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", 15, 5, false},       // castling is quiet
    };
    static Board b;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        board_from_fen(b, c.fen);
        bool extended = !c.capture_extended;
        EXPECT_EQ(search_root_reply_depth(b, find_move(b, c.move), c.list_count, 6, extended), c.depth);
        EXPECT_EQ(extended, c.capture_extended);
    }
}

TEST_F(DriverTest, DepthCapEndsTheSearchAndSingleMoveCapsAtFour) {
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 3); });
    EXPECT_EQ(search_threads[0].pv_store[0].depth, 3);
    EXPECT_EQ(search_threads[0].pv_store[0].bound, BOUND_EXACT);
    expect_line_legal(MIDDLEGAME, search_threads[0].pv_store[0]);
    // The limit holds for the helpers too: none went deeper.
    for (int t = 1; t < search_thread_count; t++) EXPECT_LE(search_threads[t].pv_store[0].depth, 3) << t;

    const char* one_reply = "k7/8/8/8/8/8/1r6/K7 w - - 0 1";
    run(one_reply);
    EXPECT_TRUE(search_limits.depth_capped);
    EXPECT_EQ(search_limits.depth_cap, 4);
    EXPECT_EQ(search_threads[0].pv_store[0].depth, 4);
    EXPECT_EQ(search_threads[0].pv_store[0].move, find_move(root_board, "a1b2"));
}

TEST_F(DriverTest, NoLegalMoveSearchesNothing) {
    run("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(search_limits.extra_pv_lines, -1);
    for (int t = 0; t < search_thread_count; t++) {
        EXPECT_EQ(search_threads[t].pv_store[0].move, MOVE_NONE) << t;
        EXPECT_EQ(search_threads[t].pv_store[0].depth, 0) << t;
    }
}

TEST_F(DriverTest, MultiPvIsClampedAndCutToTheLegalMoves) {
    const struct {
        const char* option;
        const char* fen;
        int extra;
    } cases[] = {
        {"3", "k7/8/8/8/8/8/8/K6r w - - 0 1", 1},
        {"0", START_FEN, 0},
        {"-4", START_FEN, 0},
        {"25", START_FEN, 9},
        {"10", START_FEN, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        set_option("MultiPV", c.option);
        run(c.fen, [](SearchLimits& l) { depth_cap(l, 2); });
        EXPECT_EQ(search_limits.extra_pv_lines, c.extra);
        // Every line was searched at the last depth, with different first moves.
        for (int k = 0; k <= c.extra; k++) {
            EXPECT_EQ(search_threads[0].pv_store[k].depth, 2) << k;
            for (int j = 0; j < k; j++) EXPECT_NE(search_threads[0].pv_store[j].move, search_threads[0].pv_store[k].move);
        }
    }
}

TEST_F(DriverTest, NoTimeLeftEndsAfterTheFirstIterationOfThreadZeroAlone) {
    run(MIDDLEGAME, [](SearchLimits& l) {
        l.time_capped = true;
        l.soft_limit = l.hard_limit = 0.0;
    });
    EXPECT_EQ(search_threads[0].pv_store[0].depth, 1);
    expect_line_legal(MIDDLEGAME, search_threads[0].pv_store[0]);
    // Waking and stopping the helpers would cost more than the budget.
    for (int t = 1; t < search_thread_count; t++) {
        EXPECT_EQ(search_threads[t].nodes, 0u) << t;
        EXPECT_FALSE(search_threads[t].done.load()) << t;
    }
}

TEST_F(DriverTest, StopDuringTheFirstLineTakesEffectWhenThatLineIsDone) {
    board_from_fen(root_board, MIDDLEGAME);
    search_reset();
    // "stop" arrives before the first line of depth 1 is done.
    for (int t = 0; t < search_thread_count; t++) search_threads[t].stop = true;
    search_run(root_board);
    const PvLine& line = search_threads[0].pv_store[0];
    EXPECT_EQ(line.depth, 1);
    EXPECT_EQ(line.bound, BOUND_EXACT);
    expect_line_legal(MIDDLEGAME, line);
    for (int t = 1; t < search_thread_count; t++) EXPECT_TRUE(search_threads[t].done.load()) << t;
}

TEST_F(DriverTest, UntilStoppedIgnoresLimitsUntilStop) {
    constexpr uint64_t BUDGET = 200;
    // The stop comes once every thread, helpers included, has gone well past
    // the spent node budget (one that left on it would have stopped within a
    // check interval, 100 nodes, of it), however slowly a loaded or
    // sanitized build searches; it gives up after a minute.
    auto all_past_budget = [] {
        for (int t = 0; t < search_thread_count; t++)
            if (search_node_count(search_threads[t]) <= 3 * BUDGET) return false;
        return true;
    };
    std::atomic<bool> returned{false};
    bool ended_early = false;  // read after the join
    std::thread stopper;
    run(MIDDLEGAME, [&](SearchLimits& l) {
        depth_cap(l, 1);
        l.time_capped = true;
        l.soft_limit = l.hard_limit = 0.0;
        l.node_capped = true;
        l.node_cap = BUDGET;
        l.until_stopped = true;
        // Started once the reset has cleared the counts, which it writes
        // plainly, and before the search begins.
        stopper = std::thread([&] {
            auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!all_past_budget() && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ended_early = returned.load();
            for (int t = 0; t < search_thread_count; t++) search_threads[t].stop = true;
        });
    });
    returned = true;
    stopper.join();
    EXPECT_FALSE(ended_early) << "the search ended before it was told to stop";
    EXPECT_GT(search_threads[0].pv_store[0].depth, 1);
    for (int t = 0; t < search_thread_count; t++) EXPECT_GT(search_threads[t].nodes, 3 * BUDGET) << t;
    expect_line_legal(MIDDLEGAME, search_threads[chosen_thread()].pv_store[0]);
}

// The helpers are woken alone (thread 0 does not search, so nothing stops
// them): each must run through every depth, set done and park, and a search
// started afterwards must still wake every one of them.
TEST_F(DriverTest, HelpersThatFinishEveryDepthAreDone) {
    ASSERT_TRUE(helpers_ready());
    board_from_fen(root_board, KINGS_ONLY);
    search_reset();
    movegen_legal(root_moves, root_board);
    search_limits.extra_pv_lines = 0;
    tt_next_generation();
    for (int t = 0; t < search_thread_count; t++) search_threads[t].params = search_settings.params;
    helpers_resume();
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto all_done = [] {
        for (int t = 1; t < search_thread_count; t++)
            if (!search_threads[t].done.load()) return false;
        return true;
    };
    while (!all_done() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(all_done());
    for (int t = 1; t < search_thread_count; t++) EXPECT_EQ(search_threads[t].pv_store[0].depth, MAX_ITERATION) << t;

    run(KINGS_ONLY);
    EXPECT_EQ(search_threads[0].pv_store[0].depth, MAX_ITERATION);
    for (int t = 1; t < search_thread_count; t++) {
        EXPECT_GT(search_threads[t].nodes, 0u) << t;
        EXPECT_TRUE(search_threads[t].done.load()) << t;
    }
}

TEST_F(DriverTest, BackToBackSearchesRunEveryHelper) {
    ASSERT_TRUE(helpers_ready());
    for (int i = 0; i < 20; i++) {
        SCOPED_TRACE(i);
        const char* fen = i % 2 ? MIDDLEGAME : KINGS_ONLY;
        run(fen, [](SearchLimits& l) {
            l.time_capped = true;
            l.soft_limit = l.hard_limit = HELPER_MIN_HARD_LIMIT;
        });
        for (int t = 1; t < search_thread_count; t++) {
            EXPECT_GT(search_threads[t].nodes, 0u) << "helper " << t;
            EXPECT_TRUE(search_threads[t].done.load()) << "helper " << t;
        }
        expect_line_legal(fen, search_threads[chosen_thread()].pv_store[0]);
    }
}

// Every thread searches with the parameters of the options, not with the
// values it started with: a setting away from its default shows any thread
// that missed the copy.
TEST_F(DriverTest, EveryThreadSearchesWithTheLoadedParameters) {
    set_option("NullMove Pruning", "Fail High");
    set_option("NullMove Reduction", "1");
    set_option("History Threshold", "25");
    set_option("Futility Margin", "321");
    set_option("Quiescence Check Plies", "2");
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 3); });
    for (int t = 0; t < search_thread_count; t++) {
        SCOPED_TRACE(t);
        const SearchParams& p = search_threads[t].params;
        EXPECT_TRUE(p.null_use && p.null_eval_gate);
        EXPECT_EQ(p.null_reduction, 1);
        EXPECT_EQ(p.history_threshold, (25 * HISTORY_SCALE + 50) / 100);
        EXPECT_EQ(p.futility_margin, 321);
        EXPECT_EQ(p.qs_check_plies, 2);
    }
    for (const char* name : {"NullMove Pruning", "NullMove Reduction", "History Threshold", "Futility Margin",
                             "Quiescence Check Plies"})
        set_option(name, option_lookup(name)->default_value);
}

TEST_F(DriverTest, EveryNodeCountIsTheSearchSumAndNeverGoesDown) {
    search_switches.write_info = true;
    capture_begin();
    run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 7); });
    report_best_move();
    std::vector<std::string> out = capture_end();
    search_switches.write_info = false;
    // Pv lines of every thread, iteration lines and the final line: one
    // measure, in the order written.
    std::vector<long long> counts;
    for (const std::string& l : out) {
        long long nodes = 0;
        if (info_field(l, "nodes", nodes)) counts.push_back(nodes);
    }
    ASSERT_GE(counts.size(), 8u);
    for (size_t i = 1; i < counts.size(); i++) EXPECT_GE(counts[i], counts[i - 1]) << out[i];
    uint64_t sum = 0;
    for (int t = 0; t < search_thread_count; t++) sum += search_threads[t].nodes;
    EXPECT_EQ(static_cast<uint64_t>(counts.back()), sum);
    EXPECT_TRUE(starts_with(out.back(), "bestmove ")) << out.back();
}

// "Threads" sets how many of the four records search; the others' helpers
// stay parked and count no node. One thread is the one-thread search itself:
// its count is that of the same search with the helpers switched off, node
// for node, which no second searching thread could leave unchanged (they
// share the table).
TEST_F(DriverTest, ThreadsSetsTheThreadsThatSearchAndOneIsTheOneThreadSearch) {
    auto counts = [] {
        tt_clear();
        run(MIDDLEGAME, [](SearchLimits& l) { depth_cap(l, 7); });
        std::vector<uint64_t> nodes;
        for (int t = 0; t < search_threads_built; t++) nodes.push_back(search_threads[t].nodes);
        return nodes;
    };
    ASSERT_EQ(search_threads_built, 4);
    const std::vector<uint64_t> all = counts();  // every thread, first, so that stale counts would show
    for (int t = 0; t < 4; t++) EXPECT_GT(all[t], 0u) << t;
    for (int threads : {2, 1}) {
        SCOPED_TRACE(threads);
        set_option("Threads", std::to_string(threads).c_str());
        EXPECT_EQ(search_thread_count, threads);
        const std::vector<uint64_t> some = counts();
        for (int t = 0; t < 4; t++) EXPECT_EQ(some[t] > 0, t < threads) << t;
    }
    const uint64_t one = counts()[0];
    search_switches.use_helpers = false;
    set_option("Threads", "4");
    const uint64_t alone = counts()[0];
    search_switches.use_helpers = true;
    EXPECT_EQ(one, alone);
    EXPECT_EQ(search_thread_count, 4);
}
