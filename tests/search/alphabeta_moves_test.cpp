// How the move loop treats each move: extensions, late-move reductions and
// history pruning (seen through the depth each child stored in the table),
// and the killer and history updates after the loop.
#include "search/alphabeta_fixture.h"

namespace {

using SearchMoves = TreeTest;

// A window no move reaches: every move of the node is searched.
constexpr int HIGH_ALPHA = 29000;

struct ExtensionCase {
    const char* name;
    const char* fen;
    int kind;
    bool capture_extended;  // the move into the node got the capture extension
    const char* move;
    bool extended;
};

TEST_F(SearchMoves, ExtensionsDecideTheChildDepth) {
    const char* const single_reply = "4k3/8/8/8/8/7N/6PP/r6K w - - 0 1";      // Ng1 only
    const char* const queen_checks = "4k3/p7/8/8/8/8/P7/3QK3 w - - 0 1";       // Qh5+ safe, Qd7+ lost
    const char* const free_knight = "4k3/p7/8/8/3n4/8/P7/3RK3 w - - 0 1";      // Rxd4 wins a knight
    const char* const defended_knight = "4k3/p7/8/4p3/3n4/8/P7/3RK3 w - - 0 1"; // Rxd4 loses the exchange
    const char* const last_pieces = "4k3/p7/8/4p3/3n4/8/P6B/3RK3 w - - 0 1";    // pieces 3 against 2
    const char* const passer = "4k3/p7/8/8/8/8/P3P3/R3K3 w - - 0 1";            // e-pawn is passed
    const ExtensionCase cases[] = {
        {"single reply to check", single_reply, NODE_ALL, false, "h3g1", true},
        {"safe check", queen_checks, NODE_ALL, false, "d1h5", true},
        {"check that loses the queen", queen_checks, NODE_ALL, false, "d1d7", false},
        {"any check at a PV node", queen_checks, NODE_PV, false, "d1d7", true},
        {"capture at a PV node", free_knight, NODE_PV, false, "d1d4", true},
        {"capture after a capture extension", free_knight, NODE_PV, true, "d1d4", false},
        {"capture at a null-window node", free_knight, NODE_ALL, false, "d1d4", false},
        {"losing capture", defended_knight, NODE_PV, false, "d1d4", false},
        {"capture of one of the last pieces", last_pieces, NODE_PV, true, "d1d4", true},
        {"passed pawn push at a PV node", passer, NODE_PV, false, "e2e4", true},
        {"passed pawn push elsewhere", passer, NODE_ALL, false, "e2e4", false},
        {"pawn push that is not passed", passer, NODE_PV, false, "a2a4", false},
        {"quiet move", passer, NODE_PV, false, "a1b1", false},
    };
    const int depth = 2, height = 2;
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        params().futility_use = false;  // a non-extended quiet move must still be searched
        set(c.fen);
        if (c.kind == NODE_PV)
            ab(-VALUE_MATE, VALUE_MATE, depth, height, NODE_PV, nullptr, c.capture_extended);
        else
            ab(HIGH_ALPHA, HIGH_ALPHA + 1, depth, height, c.kind, nullptr, c.capture_extended);
        EXPECT_EQ(child_depth(c.move), c.extended ? depth : depth - 1);
    }
}

// Seven quiet moves, none of them a check, a capture or a passed-pawn push.
const char* const QUIET_ONLY = "6k1/pp3r2/8/8/8/8/PP6/6K1 w - - 0 1";
const char* const QUIET_MOVES[] = {"g1g2", "g1h1", "g1h2", "a2a3", "a2a4", "b2b3", "b2b4"};

TEST_F(SearchMoves, LateMovesAreReducedAfterThreeOrSixMoves) {
    struct Case {
        const char* name;
        int kind;
        bool reduction_use;
        int full_depth_moves;
    };
    const Case cases[] = {
        {"null-window node", NODE_ALL, true, 3},
        {"PV node", NODE_PV, true, 6},
        {"reductions off", NODE_ALL, false, 7},
    };
    const int depth = 3, height = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        params().futility_use = false;
        params().history_threshold = 0;  // no history pruning either
        params().reduction_use = c.reduction_use;
        set(QUIET_ONLY);
        if (c.kind == NODE_PV)
            ab(-VALUE_MATE, VALUE_MATE, depth, height, NODE_PV);
        else
            ab(HIGH_ALPHA, HIGH_ALPHA + 1, depth, height, c.kind);
        int full = 0, reduced = 0;
        for (const char* m : QUIET_MOVES) {
            const int d = child_depth(m);
            full += d == depth - 1;
            reduced += d == depth - 2;
        }
        EXPECT_EQ(full, c.full_depth_moves);
        EXPECT_EQ(reduced, 7 - c.full_depth_moves);
    }
}

TEST_F(SearchMoves, HistoryPruningThresholdShrinksWithDepth) {
    struct Case {
        int depth;
        int hits, tries;  // of a2a3
        int threshold_percent;
        int before;       // quiet moves searched before a2a3
        bool pruned;
    };
    // Threshold 70 % is 11469 of 16384: the limit is 11469 at depth 2, 5734
    // at depth 3 and 3823 at depth 5. Only a move with at least depth + 1
    // moves searched before it can go.
    const Case cases[] = {
        {2, 2000, 4000, 70, 6, true},  {2, 3000, 4000, 70, 6, false}, {3, 2000, 4000, 70, 6, false},
        {3, 1000, 4000, 70, 6, true},  {5, 1000, 4000, 70, 6, false}, {5, 600, 4000, 70, 6, true},
        {2, 1, 4000, 0, 6, false},     {2, 2000, 4000, 70, 3, true},  {2, 2000, 4000, 70, 2, false},
        // At the limit itself: of 16383 tries, h hits make a rate of h.
        {2, 11468, 16383, 70, 6, true}, {2, 11469, 16383, 70, 6, false},
        {3, 5733, 16383, 70, 6, true},  {3, 5734, 16383, 70, 6, false},
        // Threshold 50 % is 8192, the limit at depth 2: a rate of exactly
        // 8192 (1 of 2) is not below it.
        {2, 1, 2, 50, 6, false},        {2, 8191, 16383, 50, 6, true},
    };
    const int height = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "depth " << c.depth << " success " << c.hits << "/" << c.tries
                                          << " threshold " << c.threshold_percent << " after " << c.before);
        SetUp();
        params().futility_use = false;
        params().history_threshold = (c.threshold_percent * 16384 + 50) / 100;
        set(QUIET_ONLY);
        // Order the quiet moves through their history scores: `before` of
        // them first, then a2a3 with the given record, then the rest.
        SearchThread& st = thread();
        int placed = 0;
        for (const char* m : QUIET_MOVES) {
            if (std::string(m) == "a2a3") continue;
            st.history_score[history_slot(mv(m), board())] = placed++ < c.before ? 200 : 0;
        }
        const int slot = history_slot(mv("a2a3"), board());
        st.history_score[slot] = 100;
        st.history_hits[slot] = static_cast<uint16_t>(c.hits);
        st.history_tries[slot] = static_cast<uint16_t>(c.tries);
        ab(HIGH_ALPHA, HIGH_ALPHA + 1, c.depth, height, NODE_ALL);
        if (c.pruned) {
            EXPECT_EQ(child_depth("a2a3"), -1000);
        } else {
            EXPECT_GT(child_depth("a2a3"), 0);
        }
    }
}

TEST_F(SearchMoves, CutOffUpdatesKillerHistoryAndTries) {
    // Only Ra8 mate reaches beta; every quiet move before it counts a try.
    set("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    params().null_use = false;
    params().futility_use = false;
    const int depth = 2, height = 3;
    CheckerSet checkers;
    checkers_compute(board(), checkers);
    MovePicker picker;
    picker_init(picker, board(), checkers, depth, height, MOVE_NONE, search_threads[0]);
    std::vector<Move> before, after;
    bool seen = false;
    for (Move m; (m = picker_next(picker)) != MOVE_NONE;) {
        if (m == mv("a1a8"))
            seen = true;
        else
            (seen ? after : before).push_back(m);
    }
    ASSERT_TRUE(seen);
    ASSERT_FALSE(before.empty());

    EXPECT_GE(ab(HIGH_ALPHA, HIGH_ALPHA + 1, depth, height, NODE_CUT), HIGH_ALPHA + 1);
    const SearchThread& st = thread();
    const int best = history_slot(mv("a1a8"), board());
    EXPECT_EQ(st.killers[height][0], mv("a1a8"));
    EXPECT_EQ(st.history_score[best], depth * depth);
    EXPECT_EQ(st.history_hits[best], 2);
    EXPECT_EQ(st.history_tries[best], 2);
    for (Move m : before) {
        EXPECT_EQ(st.history_tries[history_slot(m, board())], 2) << text(m);
        EXPECT_EQ(st.history_hits[history_slot(m, board())], 1) << text(m);
    }
    for (Move m : after) EXPECT_EQ(st.history_tries[history_slot(m, board())], 1) << text(m);
}

TEST_F(SearchMoves, BestMoveWithoutCutOffUpdatesKillerAndHistoryOnly) {
    // Black cannot check, so no White node below reaches depth 1 and only
    // this node touches White's tables.
    set("6k1/pp6/8/8/8/8/PP6/6K1 w - - 0 1");
    const int depth = 2, height = 3;
    Move pv[MAX_HEIGHT];
    const int v = ab(-VALUE_MATE, VALUE_MATE, depth, height, NODE_PV, pv);
    ASSERT_LT(v, VALUE_MATE_BOUND);
    ASSERT_NE(pv[0], MOVE_NONE);
    const SearchThread& st = thread();
    EXPECT_EQ(st.killers[height][0], pv[0]);
    EXPECT_EQ(st.history_score[history_slot(pv[0], board())], depth * depth);
    MoveList legal;
    movegen_legal(legal, board());
    for (int i = 0; i < legal.count; i++) {
        const int slot = history_slot(legal.moves[i], board());
        EXPECT_EQ(st.history_tries[slot], 1) << text(legal.moves[i]);
        EXPECT_EQ(st.history_hits[slot], 1) << text(legal.moves[i]);
    }
}

}  // namespace
