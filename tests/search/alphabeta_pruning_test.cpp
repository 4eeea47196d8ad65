// The steps of the main search that end a node early or skip moves: table
// cut-offs, the null move and its verification, razoring, futility pruning,
// the quiescence hand-over at the horizon, and the passed-pawn-push test.
#include "search/alphabeta_fixture.h"

namespace {

using SearchPruning = TreeTest;

const char* const QUEEN_UP = "4k1n1/8/8/8/8/8/8/Q3K1N1 w - - 0 1";

struct TableCase {
    const char* name;
    int stored_depth;
    int bound;
    int stored_value;  // search form at the node's height
    int kind;
    int alpha, beta;
    bool cuts;
};

TEST_F(SearchPruning, TableEntriesEndNullWindowNodesOnly) {
    const int height = 2, depth = 3;
    const TableCase cases[] = {
        {"exact, deep enough", 3, BOUND_EXACT, 1234, NODE_CUT, 99, 100, true},
        {"exact at a PV node", 3, BOUND_EXACT, 1234, NODE_PV, -VALUE_MATE, VALUE_MATE, false},
        {"lower bound reaching beta", 5, BOUND_LOWER, 100, NODE_CUT, 99, 100, true},
        {"lower bound below beta", 5, BOUND_LOWER, 99, NODE_CUT, 99, 100, false},
        {"upper bound at alpha", 5, BOUND_UPPER, 99, NODE_ALL, 99, 100, true},
        {"upper bound above alpha", 5, BOUND_UPPER, 100, NODE_ALL, 99, 100, false},
        {"shallow exact", 2, BOUND_EXACT, 1234, NODE_CUT, 99, 100, false},
        {"shallow won score", 1, BOUND_LOWER, 5000, NODE_CUT, 99, 100, false},
        {"shallow mate, lower bound", 1, BOUND_LOWER, 29990, NODE_CUT, 99, 100, true},
        {"shallow exact mate counts as lower bound", 1, BOUND_EXACT, 29990, NODE_CUT, 99, 100, true},
        {"shallow exact mate is no upper bound", 1, BOUND_EXACT, 29990, NODE_CUT, 29995, 29996, false},
        {"shallow mated, upper bound", 1, BOUND_UPPER, -29990, NODE_ALL, 99, 100, true},
        {"shallow mated is no lower bound", 1, BOUND_LOWER, -29990, NODE_CUT, -29995, -29994, false},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(QUEEN_UP);
        tt_store(board().key, MOVE_NONE, c.stored_depth, c.bound, score_to_tt(c.stored_value, height));
        const int v = ab(c.alpha, c.beta, depth, height, c.kind);
        if (c.cuts) {
            EXPECT_EQ(v, c.stored_value);
            EXPECT_EQ(nodes(), 1u);
        } else {
            EXPECT_GT(nodes(), 1u);
        }
    }
}

struct NullCase {
    const char* name;
    const char* fen;
    bool verify_use, verify_endgame_only;
    int null_reduction;
    int depth;
    int expected;
    const char* stored_move;  // nullptr: none
};

TEST_F(SearchPruning, NullMoveCutOffsAreCappedUnlessVerified) {
    // Passing still leaves Black mated by Rb8; the node itself mates at once.
    const char* const rook = "7k/p7/6K1/8/8/2P5/3P4/1R6 w - - 0 1";
    const char* const four_pieces = "7k/p7/6K1/8/8/N1P4B/3P4/1R6 w - - 0 1";
    const NullCase cases[] = {
        {"verification off", rook, false, false, 1, 4, VALUE_MATE_BOUND, nullptr},
        {"too shallow to verify", rook, true, false, 1, 4, VALUE_MATE_BOUND, nullptr},
        {"depth equal to the verification reduction", rook, true, false, 1, 5, VALUE_MATE_BOUND, nullptr},
        {"verified", rook, true, false, 3, 6, VALUE_MATE - 2, "b1b8"},
        {"endgame only, king and rook: verified", rook, true, true, 3, 6, VALUE_MATE - 2, "b1b8"},
        {"endgame only, four pieces: accepted", four_pieces, true, true, 3, 6, VALUE_MATE_BOUND, nullptr},
        {"always, four pieces: verified", four_pieces, true, false, 3, 6, VALUE_MATE - 2, "b1b8"},
    };
    const int height = 1, alpha = 2000, beta = 2001;
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        params().null_use = true;
        params().null_eval_gate = false;
        params().verify_use = c.verify_use;
        params().verify_endgame_only = c.verify_endgame_only;
        params().null_reduction = c.null_reduction;
        set(c.fen);
        EXPECT_EQ(ab(alpha, beta, c.depth, height, NODE_CUT), c.expected);
        TtHit hit;
        ASSERT_TRUE(tt_probe(board().key, hit));
        EXPECT_EQ(hit.bound, BOUND_LOWER);
        EXPECT_EQ(hit.depth, c.depth);
        EXPECT_EQ(score_from_tt(hit.value, height), c.expected);
        if (c.stored_move) {
            EXPECT_EQ(text(hit.move), c.stored_move);
        } else {
            EXPECT_EQ(hit.move, MOVE_NONE);
        }
    }
}

TEST_F(SearchPruning, RazoringOnlyWhereTheNullMoveIsNotConsidered) {
    struct Case {
        bool null_use;
        int depth;
        int beta_above_eval;
        bool razors;
    };
    const Case cases[] = {
        {false, 3, 301, true}, {false, 2, 301, true},  {false, 3, 300, false},
        {false, 4, 301, false}, {true, 1, 301, true},  {true, 2, 301, false},
        {true, 3, 301, false},
    };
    // Black to move, a queen down: far below any beta near zero.
    const char* const fen = "4k1n1/8/8/8/8/8/8/Q3K1N1 b - - 0 1";
    const int height = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "null " << c.null_use << " depth " << c.depth << " beta eval+"
                                          << c.beta_above_eval);
        SetUp();
        params().null_use = c.null_use;
        params().futility_use = false;  // keep the unrazored node's moves visible
        set(fen);
        const int eval = eval_position(board(), -VALUE_MATE, VALUE_MATE, thread().eval);
        const int beta = eval + c.beta_above_eval, alpha = beta - 1;
        const int quiescence = qs(alpha, beta, height, params().qs_check_plies);
        const uint64_t quiescence_nodes = nodes();
        ASSERT_LT(quiescence, beta);
        reset_nodes();
        const int v = ab(alpha, beta, c.depth, height, NODE_CUT);
        if (c.razors) {
            EXPECT_EQ(v, quiescence);
            EXPECT_EQ(nodes(), 1 + quiescence_nodes);
        } else {
            EXPECT_GT(nodes(), 1 + quiescence_nodes);
        }
    }
}

TEST_F(SearchPruning, RazoringHandsOverTheOptionsPliesOfChecks) {
    // White, a rook up, mates by the quiet Ra8, which the quiescence that
    // razoring calls sees only when the option grants a ply of checks.
    const char* const fen = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";
    const int height = 2;
    for (int plies : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "check plies " << plies);
        SetUp();
        params().null_use = false;
        params().qs_check_plies = plies;
        set(fen);
        const int eval = eval_position(board(), -VALUE_MATE, VALUE_MATE, thread().eval);
        const int beta = eval + 301, alpha = beta - 1;
        const int quiescence = qs(alpha, beta, height, plies);
        const uint64_t quiescence_nodes = nodes();
        ASSERT_EQ(quiescence >= beta, plies > 0);
        reset_nodes();
        const int v = ab(alpha, beta, 2, height, NODE_CUT);
        if (plies == 0) {
            EXPECT_EQ(v, quiescence);
            EXPECT_EQ(nodes(), 1 + quiescence_nodes);
        } else {
            // Not razored: the full search finds the mate too.
            EXPECT_GT(nodes(), 1 + quiescence_nodes);
            EXPECT_GE(v, beta);
        }
    }
}

TEST_F(SearchPruning, FutilityMarginsByDepth) {
    // White has only king and pawns (no null move, so no razoring either)
    // and nothing but quiet, non-checking, non-passed moves.
    const char* const fen = "6k1/pp3r2/8/8/8/8/PP6/6K1 w - - 0 1";
    const int margins[] = {0, 100, 200, 300, 200, 300};
    const int height = 3;
    for (int depth = 1; depth <= 6; depth++) {
        for (int below : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "depth " << depth << (below ? " alpha one below" : ""));
            SetUp();
            set(fen);
            const int eval = eval_position(board(), -VALUE_MATE, VALUE_MATE, thread().eval);
            const int margin = depth <= 5 ? margins[depth] : 1000;
            const int alpha = eval + margin - below;
            const int v = ab(alpha, alpha + 1, depth, height, NODE_ALL);
            if (depth <= 5 && !below) {
                // Every move pruned: the futility value, stored as an upper bound.
                EXPECT_EQ(v, eval + margin);
                EXPECT_EQ(nodes(), 1u);
                TtHit hit;
                ASSERT_TRUE(tt_probe(board().key, hit));
                EXPECT_EQ(hit.bound, BOUND_UPPER);
                EXPECT_EQ(hit.move, MOVE_NONE);
                EXPECT_EQ(score_from_tt(hit.value, height), eval + margin);
            } else {
                EXPECT_GT(nodes(), 1u);
            }
        }
    }
    // Switched off, nothing is pruned even far below alpha.
    SetUp();
    params().futility_use = false;
    set(fen);
    const int eval = eval_position(board(), -VALUE_MATE, VALUE_MATE, thread().eval);
    ab(eval + 200, eval + 201, 4, height, NODE_ALL);
    EXPECT_GT(nodes(), 1u);
}

TEST_F(SearchPruning, HorizonHandsOverWithTheQuietCheckLimit) {
    // After Nxh5 Black mates by the quiet check Ra1: only a quiescence that
    // allows quiet checks at its second ply sees it. White mates by the
    // quiet Ra8 at the first: only a quiescence with a ply of checks sees it.
    const struct {
        const char* fen;
        int plies_needed;
    } positions[] = {{"r5k1/5ppp/8/7n/5N2/8/5PPP/6K1 w - - 0 1", 2}, {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1}};
    struct Case {
        int plies;
        int kind;
        int check_plies;  // handed to the quiescence search
    };
    const Case cases[] = {{1, NODE_PV, 2}, {1, NODE_CUT, 1}, {1, NODE_ALL, 1}, {0, NODE_PV, 1},
                          {0, NODE_CUT, 0}, {0, NODE_ALL, 0}, {2, NODE_PV, 3}, {2, NODE_CUT, 2}};
    for (const auto& p : positions) {
        SCOPED_TRACE(p.fen);
        set(p.fen);
        ASSERT_NE(qs(-VALUE_MATE, VALUE_MATE, 1, p.plies_needed - 1), qs(-VALUE_MATE, VALUE_MATE, 1, p.plies_needed));
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "plies " << c.plies << " kind " << c.kind);
            SetUp();
            params().qs_check_plies = c.plies;
            set(p.fen);
            const int expected = qs(-VALUE_MATE, VALUE_MATE, 1, c.check_plies);
            const uint64_t expected_nodes = nodes();
            reset_nodes();
            EXPECT_EQ(ab(-VALUE_MATE, VALUE_MATE, 0, 1, c.kind), expected);
            EXPECT_EQ(nodes(), expected_nodes);
        }
    }
}

TEST_F(SearchPruning, PassedPawnPush) {
    struct Case {
        const char* fen;
        const char* move;
        bool passed;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", true},
        {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", false},   // enemy pawn ahead on the file
        {"4k3/3p4/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", false},   // enemy pawn ahead on a neighbour file
        {"4k3/8/8/8/8/3p4/4P3/4K3 w - - 0 1", "e2e3", true},    // level with the to-square is not ahead
        {"4k3/8/8/4P3/8/8/4P3/4K3 w - - 0 1", "e2e3", false},   // own pawn ahead
        {"4k3/8/8/8/2p5/8/4P3/4K3 w - - 0 1", "e2e4", true},    // two files away
        {"4k3/8/8/8/8/3p4/4P3/4K3 w - - 0 1", "e2d3", true},    // a capture onto a free file
        {"4k3/8/1p6/8/8/8/P7/4K3 w - - 0 1", "a2a4", false},    // edge file
        {"4k3/6p1/8/8/8/8/7P/4K3 w - - 0 1", "h2h4", false},
        {"4k3/4p3/8/8/8/8/8/4K3 b - - 0 1", "e7e5", true},
        {"4k3/4p3/8/8/3P4/8/8/4K3 b - - 0 1", "e7e5", false},   // ahead means downwards for Black
        {"4k3/4p3/8/8/8/3P4/8/4K3 b - - 0 1", "e7e5", false},
        {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1h8", false},      // not a pawn
    };
    tree_setup_engine_once();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        set(c.fen);
        const Move m = mv(c.move);
        ASSERT_NE(m, MOVE_NONE);
        EXPECT_EQ(move_is_passed_pawn_push(m, board()), c.passed) << c.move;
    }
}

}  // namespace
