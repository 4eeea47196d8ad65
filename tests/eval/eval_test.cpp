// Evaluation driver: draw multipliers, tempo, lazy shortcut, opposite
// bishops, blend and scaling with truncating division, clamp.
#include "fixture.h"

namespace {

struct ScoreCase {
    const char* what;
    const char* fen;
    int alpha, beta;
    int expected;
};

constexpr int WIDE = 32767;

void expect_scores(const ScoreCase* cases, int count) {
    for (int i = 0; i < count; i++) {
        const ScoreCase& c = cases[i];
        SCOPED_TRACE(std::string(c.what) + ": " + c.fen);
        Board b = board_of(c.fen);
        EXPECT_EQ(eval_position(b, c.alpha, c.beta, caches()), c.expected);
    }
}

class EvalDriver : public EvalTest {};

TEST_F(EvalDriver, UnwinnableMaterialIsExactlyZero) {
    const ScoreCase cases[] = {
        {"two knights, White to move", "4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", -WIDE, WIDE, 0},
        {"two knights, Black to move", "4k3/8/8/8/8/8/8/1NN1K3 b - - 0 1", -WIDE, WIDE, 0},
        {"two knights, far window", "4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", 300, 400, 0},
        {"rook against rook", "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", -WIDE, WIDE, 0},
        {"queen against queen", "3qk3/8/8/8/8/8/8/3QK3 b - - 0 1", -WIDE, WIDE, 0},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, TempoBelongsToTheSideToMove) {
    // Queen against king, phase 213: White to move blends (995, 985) to 986,
    // Black to move blends (955, 965) to 963.
    const ScoreCase cases[] = {
        {"start, White", START_FEN, -WIDE, WIDE, 20},
        {"start, Black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", -WIDE, WIDE, 20},
        {"queen up, White to move", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", -WIDE, WIDE, 986},
        {"queen up, Black to move", "4k3/8/8/8/8/8/8/3QK3 b - - 0 1", -WIDE, WIDE, -963},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, NegativeScoresTruncateTowardZero) {
    const ScoreCase cases[] = {
        // Rook against rook and pawn: (-50 * 43 - 80 * 213) / 256 = -74.96;
        // a shift would round to -75.
        {"blend, Black ahead", "r3k3/4p3/8/8/8/8/8/R6K w - - 0 1", -WIDE, WIDE, -74},
        {"blend, White ahead", "r6k/8/8/8/8/8/4P3/R3K3 b - - 0 1", -WIDE, WIDE, -74},
        // Bishop against rook: the blend -172.5 gives -172, then Black's
        // multiplier 2: -344 / 16 = -21.5 gives -21 (a shift: -22).
        {"scaling, White to move", "3rk3/8/8/8/8/8/8/2B1K3 w - - 0 1", -WIDE, WIDE, -21},
        // Black to move: -195 * 2 / 16 = -24.4, seen from Black as 24.
        {"scaling, Black to move", "3rk3/8/8/8/8/8/8/2B1K3 b - - 0 1", -WIDE, WIDE, 24},
        {"scaling, colours swapped", "2b1k3/8/8/8/8/8/8/3RK3 b - - 0 1", -WIDE, WIDE, -21},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, OppositeBishopsHalveAFullMultiplier) {
    // Two extra pawns, phase 235: the blend is 187 for White to move.
    const ScoreCase cases[] = {
        {"opposite colours", "2b1k3/8/8/8/PP6/8/8/2B1K3 w - - 0 1", -WIDE, WIDE, 93},
        {"same colour", "4kb2/8/8/8/PP6/8/8/2B1K3 w - - 0 1", -WIDE, WIDE, 187},
        {"Black ahead", "2b1k3/8/8/pp6/8/8/8/2B1K3 b - - 0 1", -WIDE, WIDE, 93},
        // three pawns apart: not a candidate, (230 * 21 + 280 * 235) / 256
        {"pawn counts too far apart", "2b1k3/8/8/8/PPP5/8/8/2B1K3 w - - 0 1", -WIDE, WIDE, 275},
        // One pawn each: multipliers already 4 stay 4, so 10 * 4 / 16 = 2.
        {"lowered multiplier kept", "2b1k3/8/8/7p/P7/8/8/2B1K3 w - - 0 1", -WIDE, WIDE, 2},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, LazyShortcutReturnsTheRawBlend) {
    // Bishops and knight against three knights, no pawns: White's draw
    // multiplier is 2. The blend is 77 with White to move (full score
    // 77 * 2 / 16 = 9) and -52 with Black to move (full score -6).
    const char* white = "1n2k1n1/3n4/8/8/8/8/8/1NB1KB2 w - - 0 1";
    const char* black = "1n2k1n1/3n4/8/8/8/8/8/1NB1KB2 b - - 0 1";
    const ScoreCase cases[] = {
        {"far below the window", white, 300, 400, 77},
        {"far above the window", white, -400, -300, 77},
        {"inside the margin", white, -50, 50, 9},
        {"score - margin == beta", white, -200, -123, 77},
        {"score - margin just below beta", white, -200, -122, 9},
        {"score + margin == alpha", white, 277, 300, 77},
        {"score + margin just above alpha", white, 276, 300, 9},
        {"Black to move, lazy", black, 148, 200, -52},
        {"Black to move, full", black, 147, 200, -6},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, LazyShortcutNeedsFourMenASide) {
    // With a king and two knights Black has only three pieces: even a window
    // far away takes the full evaluation (blend 395, times 2 / 16 = 49).
    const ScoreCase cases[] = {
        {"Black short of pieces", "1n2k1n1/8/8/8/8/8/8/1NB1KB2 w - - 0 1", 1000, 2000, 49},
        {"Black short of pieces, near window", "1n2k1n1/8/8/8/8/8/8/1NB1KB2 w - - 0 1", -50, 50, 49},
        {"White short of pieces", "1nb1kb2/8/8/8/8/8/8/1N2K1N1 b - - 0 1", 1000, 2000, 49},
    };
    expect_scores(cases, std::size(cases));
}

TEST_F(EvalDriver, LazyShortcutFollowsItsOptions) {
    Board b = board_of("1n2k1n1/3n4/8/8/8/8/8/1NB1KB2 w - - 0 1");
    EXPECT_EQ(eval_position(b, 78, 100, caches()), 9);
    set_option("Brenk Lazy Eval Margin", "0");
    EXPECT_EQ(eval_position(b, 78, 100, caches()), 77);
    set_option("Brenk Lazy Eval", "false");
    EXPECT_EQ(eval_position(b, 78, 100, caches()), 9);
    EXPECT_EQ(eval_position(b, 300, 400, caches()), 9);
}

TEST_F(EvalDriver, HugeMaterialIsClampedBelowTheMateBand) {
    set_option("Material", "400");
    const ScoreCase cases[] = {
        {"White ahead, White to move", "QQQQQQQQ/QRRBBNNK/8/8/8/8/8/7k w - - 0 1", -WIDE, WIDE, 29744},
        {"White ahead, Black to move", "QQQQQQQQ/QRRBBNNK/8/8/8/8/8/7k b - - 0 1", -WIDE, WIDE, -29744},
        {"Black ahead, White to move", "7K/8/8/8/8/8/qrrbbnnk/qqqqqqqq w - - 0 1", -WIDE, WIDE, -29744},
    };
    expect_scores(cases, std::size(cases));
    // The lazy shortcut cannot hand out a mate-like score either: White has
    // sixteen men and Black four.
    Board b = board_of("QQQQQQQQ/QRRBBNNK/8/8/8/8/8/4nnnk w - - 0 1");
    EXPECT_EQ(eval_position(b, -WIDE, -30000, caches()), 29744);
    // Nor can the cache, which answers the same window from the rough score
    // it kept.
    EXPECT_EQ(eval_position(b, -WIDE, -30000, caches()), 29744);
}

TEST_F(EvalDriver, PieceSquareSumsAreAdded) {
    // Queen d1, kings e1/e8 at default piece-square weights: opening -5,
    // endgame -2 on top of material and tempo, blended (990, 983) to 984.
    set_option("Piece Square Activity", "100");
    set_option("King Safety", "100");
    set_option("Pawn Structure", "100");
    Board b = board_of("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(eval_position(b, -WIDE, WIDE, caches()), 984);
}

TEST_F(EvalDriver, EveryThreadGivesTheSameScore) {
    Board b = board_of("r3k3/4p3/8/8/8/8/8/R6K w - - 0 1");
    for (int t = 0; t < search_thread_count; t++) EXPECT_EQ(eval_position(b, -WIDE, WIDE, caches(t)), -74) << t;
}

// The trace notes each term as it enters the sum: blended by the phase and
// scaled by the multipliers, the terms give the score. Where neither side
// can win (rook against rook) the score is 0 and the terms are all noted still.
class EvalTraceTest : public FullEvalTest {};

TEST_F(EvalTraceTest, TermsMakeTheScore) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 b - - 0 40", "2b1k3/8/8/8/PP6/8/8/2B1K3 w - - 0 1",
                            "r3k3/8/8/8/8/8/8/R3K3 b - - 0 1"}) {
        SCOPED_TRACE(fen);
        Board b = board_of(fen);
        EvalTrace t;
        eval_traced(b, caches(), t);
        Score sum = S(0, 0);
        for (int term = 0; term < EVAL_TERM_COUNT; term++) sum += S(t.opening[term], t.endgame[term]);
        int v = eval_blend(sum, t.phase);
        v = v * (v > 0 ? t.mul[WHITE] : t.mul[BLACK]) / 16;
        EXPECT_EQ(t.score, b.turn == WHITE ? v : -v);
        EXPECT_EQ(t.score, eval_full(b, caches()));
        EXPECT_EQ(t.opening[EVAL_TERM_TEMPO], b.turn == WHITE ? 20 : -20);
    }
}

}  // namespace
