// Piece patterns (unweighted) and piece activity: mobility, outposts, rook
// files, the seventh rank, queen proximity and advanced pieces.
#include "fixture.h"

#include "eval/pieces.h"

namespace {

struct TermCase {
    const char* what;
    const char* fen;
    int opening, endgame;
};

class PieceTerms : public EvalTest {
  protected:
    void SetUp() override {
        EvalTest::SetUp();
        set_option("Piece Activity", "100");
    }
};

Score activity(const char* fen) {
    Board b = board_of(fen);
    MaterialEntry mat;
    PawnEntry pawns;
    material_lookup(b, mat, caches().material);
    pawn_lookup(b, pawns, caches().pawns);
    return eval_piece_terms(b, mat, pawns);
}

Score patterns(const char* fen) { return eval_trapped_pieces(board_of(fen)); }

void expect_terms(Score (*term)(const char*), const TermCase* cases, int count) {
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(std::string(cases[i].what) + ": " + cases[i].fen);
        Score s = term(cases[i].fen);
        EXPECT_EQ(s.opening, cases[i].opening);
        EXPECT_EQ(s.endgame, cases[i].endgame);
    }
}

TEST_F(PieceTerms, Patterns) {
    const TermCase cases[] = {
        {"start position", START_FEN, 0, 0},
        {"bishop shut in on a7", "4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1", -100, -100},
        {"both a7 and b8 count once", "1B2k3/B1p5/1p6/8/8/8/8/4K3 w - - 0 1", -100, -100},
        {"bishop shut in on g8", "4k1B1/5p2/8/8/8/8/8/4K3 w - - 0 1", -100, -100},
        {"black bishop shut in on h2", "4k3/8/8/8/8/6P1/7b/4K3 w - - 0 1", 100, 100},
        {"bishop on a6 behind b5", "4k3/8/B7/1p6/8/8/8/4K3 w - - 0 1", -50, -50},
        {"black bishop on h3 behind g4", "4k3/8/8/8/6P1/7b/8/4K3 w - - 0 1", 50, 50},
        {"d-pawn blocked, bishop at home", "4k3/8/8/8/8/3n4/3P4/2B1K3 w - - 0 1", -50, 0},
        {"e-pawn blocked, black bishop at home", "4kb2/4p3/4N3/8/8/8/8/4K3 w - - 0 1", 50, 0},
        {"king on c1 shuts in the a1 rook", "4k3/8/8/8/8/8/8/R1K5 w - - 0 1", -50, 0},
        {"king on g8 shuts in the h7 rook", "6k1/7r/8/8/8/8/8/4K3 w - - 0 1", 50, 0},
    };
    expect_terms(patterns, cases, std::size(cases));
}

// A Chess960 king that starts beside its rook in the corner frees it by
// castling: only the loss of that wing's right shuts the rook in.
TEST_F(PieceTerms, Chess960KingBesideItsRook) {
    const TermCase cases[] = {
        {"king b1, the a1 rook's right", "4k3/8/8/8/8/8/8/RK6 w A - 0 1", 0, 0},
        {"king b1, no right", "4k3/8/8/8/8/8/8/RK6 w - - 0 1", -50, 0},
        {"king g1, the h1 rook's right", "4k3/8/8/8/8/8/8/6KR w H - 0 1", 0, 0},
        {"king g1, only the other wing's right", "4k3/8/8/8/8/8/8/R5KR w A - 0 1", -50, 0},
        {"black king g8, the h8 rook's right", "6kr/8/8/8/8/8/8/4K3 w h - 0 1", 0, 0},
        {"black king b8, only the h8 rook's right", "rk5r/8/8/8/8/8/8/4K3 w h - 0 1", 50, 0},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.fen);
        Score s = eval_trapped_pieces(board_of(c.fen, true));
        EXPECT_EQ(s.opening, c.opening);
        EXPECT_EQ(s.endgame, c.endgame);
    }
}

TEST_F(PieceTerms, Activity) {
    const TermCase cases[] = {
        // every knight -8, bishop -30, rook (-14, -28), queen 10 - 7: equal for both
        {"start position", START_FEN, 0, 0},
        // rook e1: 12 squares (mob 5: 10, 20), open file 10, exposed king's
        // file 20; the queen on h1 is 10 away from e8 (0)
        {"rook on the exposed king's file", "4k3/8/8/8/8/8/8/K3R2Q b - - 0 1", 40, 30},
        // the king beside the file: 10 instead of 20, the queen 11 away (-1)
        {"rook beside the exposed king", "3k4/8/8/8/8/8/8/K3R2Q w - - 0 1", 29, 29},
        // no queen, so the king is not exposed: mobility 13 (12, 24), open file
        {"rook on an open file", "4k3/8/8/8/8/8/8/K3R3 b - - 0 1", 22, 34},
        // an enemy pawn on the file: mobility 12 (the pawn counts), no bonus
        {"rook on a half-open file", "4k3/4p3/8/8/8/8/8/K3R3 b - - 0 1", 10, 20},
        // the rook's own pawn in front: mobility 6 (-2, -4) and -10
        {"rook behind its pawn", "4k3/8/8/8/8/8/4P3/K3R3 w - - 0 1", -12, -14},
        // e7 with the black king on the back rank: mobility 14 (14, 28), open
        // file, seventh (20, 40), one advanced rook 2 * 2
        {"rook on the seventh, king on the eighth", "3k4/4R3/8/8/8/8/8/K7 w - - 0 1", 48, 78},
        // the same mobility with the king off the back rank: no seventh...
        {"rook on the seventh, king off the eighth", "8/4R3/3k4/8/8/8/8/K7 w - - 0 1", 28, 38},
        // ...unless a pawn is still at home there (its own terms are not here)
        {"rook on the seventh, pawn at home", "8/p3R3/3k4/8/8/8/8/K7 w - - 0 1", 48, 78},
        // knight e5: 8 squares (16, 16), two pawn guards 2 * 10, one advanced 2
        {"knight outpost, two guards", "4k3/8/8/4N3/3P1P2/8/8/4K3 w - - 0 1", 38, 16},
        {"knight outpost, one guard", "4k3/8/8/4N3/3P4/8/8/4K3 w - - 0 1", 28, 16},
        // knight c6: 8 squares (16, 16), the sixth rank's c-file post 4, advanced 2
        {"knight outpost on the sixth", "4k3/8/2N5/1P6/8/8/8/4K3 w - - 0 1", 22, 16},
        // the same post for Black (c3), read through its own ranks
        {"black knight outpost on the sixth", "4k3/8/8/8/1p6/2n5/8/4K3 w - - 0 1", -22, -16},
        // rook a5 (mob 0, open file 10), knight c5 (16), queen e5 5 from h7;
        // three advanced pieces of weight 1 + 2 + 4 earn 7 * 8 = 56
        {"three advanced pieces", "8/7k/8/R1N1Q3/8/8/8/K7 w - - 0 1", 87, 31},
    };
    expect_terms(activity, cases, std::size(cases));
}

TEST_F(PieceTerms, BishopMobilityCountsEnemyPiecesNotOwn) {
    // Bishop d4: 13 squares on an empty board (mob 7, 35 both); an own pawn
    // on e5 takes four of them, a black pawn there only three.
    const TermCase cases[] = {
        {"free bishop", "8/7k/8/8/3B4/8/8/7K w - - 0 1", 35, 35},
        {"own pawn in the way", "8/7k/8/4P3/3B4/8/8/7K w - - 0 1", 15, 15},
        {"enemy pawn in the way", "8/7k/8/4p3/3B4/8/8/7K w - - 0 1", 20, 20},
    };
    expect_terms(activity, cases, std::size(cases));
}

TEST_F(PieceTerms, UnitTables) {
    EXPECT_EQ(mob_counts[WHITE][EMPTY], 1);
    EXPECT_EQ(mob_counts[WHITE][BLACK_PAWN], 1);
    EXPECT_EQ(mob_counts[WHITE][BLACK_KING], 1);
    EXPECT_EQ(mob_counts[WHITE][WHITE_KNIGHT], 0);
    EXPECT_EQ(mob_counts[BLACK][WHITE_QUEEN], 1);
    EXPECT_EQ(mob_counts[BLACK][EDGE], 0);
    EXPECT_EQ(attacker_units[WHITE_KNIGHT], 1);
    EXPECT_EQ(attacker_units[BLACK_BISHOP], 1);
    EXPECT_EQ(attacker_units[BLACK_ROOK], 2);
    EXPECT_EQ(attacker_units[WHITE_QUEEN], 4);
    EXPECT_EQ(attacker_units[WHITE_PAWN], 0);
    EXPECT_EQ(attacker_units[BLACK_KING], 0);
}

}  // namespace
