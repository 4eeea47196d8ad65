// The quiescence search: delta pruning and its exceptions, promotions,
// evasions, quiet checks by ply, and the cornered lone king.
#include "search/alphabeta_fixture.h"

namespace {

using Quiescence = TreeTest;

struct DeltaCase {
    const char* name;
    const char* fen;
    int gain;            // material the capture wins
    int margin;          // "Delta Margin"
    int alpha_over_eval;
    int window;          // beta - alpha
    bool delta_use;
    bool pruned;
};

TEST_F(Quiescence, DeltaPruningAtNullWindowsAndItsExceptions) {
    // Each capture passes the capture filter (undefended victim, or one worth
    // at least the capturing piece), so only delta pruning can skip it.
    const char* const free_knight = "4k3/8/8/7q/3n4/8/8/3RK3 w - - 0 1";       // Rxd4
    const char* const checking_capture = "4k3/5n2/8/7q/8/1B6/8/K7 w - - 0 1";  // Bxf7+
    const char* const queen_capture = "4k3/8/8/8/3q4/8/8/3RK3 w - - 0 1";      // Rxd4
    const char* const promoting_pawn = "4k3/8/8/7q/8/8/3p4/K2R4 w - - 0 1";    // Rxd2
    const char* const onto_seventh = "4k3/2n5/1P6/7q/8/8/8/K7 w - - 0 1";      // bxc7
    const char* const onto_sixth = "4k3/8/2n5/1P5q/8/8/8/K7 w - - 0 1";        // bxc6
    const char* const pawn_on_third = "4k3/8/8/7q/8/3p4/8/K2R4 w - - 0 1";     // Rxd3
    const DeltaCase cases[] = {
        {"hopeless capture", free_knight, 325, 0, 325, 1, true, true},
        {"capture that may reach alpha", free_knight, 325, 0, 324, 1, true, false},
        {"default margin", free_knight, 325, 50, 375, 1, true, true},
        {"default margin, may reach alpha", free_knight, 325, 50, 374, 1, true, false},
        {"open window", free_knight, 325, 0, 325, 100, true, false},
        {"delta pruning off", free_knight, 325, 0, 325, 1, false, false},
        {"capture with check", checking_capture, 325, 0, 325, 1, true, false},
        {"capture of the queen", queen_capture, 1000, 0, 1000, 1, true, false},
        {"capture of a pawn about to promote", promoting_pawn, 100, 0, 100, 1, true, false},
        {"pawn capturing onto the seventh", onto_seventh, 325, 0, 325, 1, true, false},
        {"pawn capturing onto the sixth", onto_sixth, 325, 0, 325, 1, true, true},
        {"capture of a pawn two steps from promotion", pawn_on_third, 100, 0, 100, 1, true, true},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        params().delta_use = c.delta_use;
        params().delta_margin = c.margin;
        set(c.fen);
        const int eval = eval_position(board(), -VALUE_MATE, VALUE_MATE, thread().eval);
        const int alpha = eval + c.alpha_over_eval;
        const int v = qs(alpha, alpha + c.window, 3, 0);
        if (c.pruned) {
            // Not made, but the node's value is what the capture could reach.
            EXPECT_EQ(nodes(), 1u);
            EXPECT_EQ(v, eval + c.margin + c.gain);
        } else {
            EXPECT_GE(nodes(), 2u);
        }
    }
}

TEST_F(Quiescence, UnderPromotionsOnlyAsEvasions) {
    // Not in check: only the queen promotion is tried, and it beats
    // standing pat on the unstoppable pawn.
    set("8/4P3/8/8/8/6k1/8/K7 w - - 0 1");
    Move pv[MAX_HEIGHT];
    qs(-VALUE_MATE, VALUE_MATE, 1, 0, pv);
    EXPECT_EQ(nodes(), 2u);
    EXPECT_EQ(text(pv[0]), "e7e8q");

    // In check with the four promotions on c8 as the only evasions: each is
    // searched, and each is answered by Rxc8 mate.
    SetUp();
    set("r6K/2P3pp/6k1/8/8/8/8/8 w - - 0 1");
    MoveList legal;
    movegen_legal(legal, board());
    ASSERT_EQ(legal.count, 4);
    EXPECT_EQ(qs(-VALUE_MATE, VALUE_MATE, 1, 0), 3 - VALUE_MATE);
    EXPECT_EQ(nodes(), 1u + 4 * 2);
}

TEST_F(Quiescence, InCheckEveryEvasionAndOneMorePlyOfChecks) {
    // Ke1 in check from Ra1: three quiet king moves, after which Black has no
    // capture but several quiet checks.
    const char* const fen = "4k3/7p/8/8/8/8/7P/r3K3 w - - 0 1";
    set(fen);
    qs(-VALUE_MATE, VALUE_MATE, 1, 0);
    EXPECT_EQ(nodes(), 1u + 3);
    // The evasion uses up no ply of checks, so with one left the replies may
    // still check; with none they may not.
    SetUp();
    set(fen);
    qs(-VALUE_MATE, VALUE_MATE, 1, 1);
    EXPECT_GT(nodes(), 1u + 3);
}

TEST_F(Quiescence, QuietChecksWhilePliesOfChecksAreLeft) {
    // Ra8 is a quiet mate.
    const char* const fen = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";
    struct Case {
        int check_plies;
        bool finds_mate;
    };
    const Case cases[] = {{1, true}, {3, true}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "check plies " << c.check_plies);
        SetUp();
        set(fen);
        const int v = qs(-VALUE_MATE, VALUE_MATE, 1, c.check_plies);
        if (c.finds_mate) {
            EXPECT_EQ(v, VALUE_MATE - 2);
        } else {
            EXPECT_LT(v, VALUE_MATE_BOUND);
        }
    }
}

TEST_F(Quiescence, CorneredLoneKingScoresZero) {
    struct Case {
        const char* name;
        const char* fen;
        bool zero;
    };
    const Case cases[] = {
        {"black king on h8, every step covered", "7k/8/8/8/4B3/8/P7/4K1R1 b - - 0 1", true},
        {"white king on a1, every step covered", "1r2k3/7p/4b3/8/8/8/8/K7 w - - 0 1", true},
        {"h7 left free", "7k/8/8/8/8/4B3/P7/4K1R1 b - - 0 1", false},
        {"not a lone king", "n6k/8/8/8/4B3/8/P7/4K1R1 b - - 0 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(c.fen);
        const int v = qs(-VALUE_MATE, VALUE_MATE, 2, 1);
        if (c.zero) {
            EXPECT_EQ(v, 0);
        } else {
            EXPECT_LT(v, -500);  // the material deficit
        }
    }
}

}  // namespace
