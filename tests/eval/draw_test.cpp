// Endgame draw recognition: the search's recogniser and the evaluation's
// draw multipliers, on the endings the rules know.
#include "fixture.h"

#include "eval/draw.h"

namespace {

class DrawRules : public EvalTest {};

struct RecogniserCase {
    const char* what;
    const char* fen;
    bool draw;
};

TEST_F(DrawRules, Recogniser) {
    const RecogniserCase cases[] = {
        {"bare kings", "8/8/4k3/8/8/4K3/8/8 w - - 0 1", true},
        {"knight", "8/8/4k3/8/8/4K3/8/6N1 w - - 0 1", true},
        {"black bishop", "8/8/4k3/8/2b5/4K3/8/8 b - - 0 1", true},
        // the defender in front of the pawn on the sixth, the attacker behind
        {"pawn, defender in front, White to move", "8/8/4k3/4P3/4K3/8/8/8 w - - 0 1", true},
        {"pawn, defender in front, Black to move", "8/8/4k3/4P3/4K3/8/8/8 b - - 0 1", true},
        {"black pawn, mirrored", "8/8/8/4k3/4p3/4K3/8/8 b - - 0 1", true},
        {"seventh rank, Black stalemated", "4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", true},
        {"seventh rank, Black must give way", "4k3/4P3/3K4/8/8/8/8/8 b - - 0 1", false},
        {"king in front of its pawn", "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", false},
        {"rook pawn, defender in the corner", "k7/8/8/8/P7/8/8/4K3 w - - 0 1", true},
        {"h-pawn, defender in the corner", "7k/8/8/8/7P/8/8/4K3 w - - 0 1", true},
        {"bishops of one colour", "4k3/8/8/8/8/8/1b6/2B1K3 w - - 0 1", true},
        {"bishops of both colours", "4k3/8/8/8/8/8/8/2B1Kb2 w - - 0 1", false},
        // a-pawn with the bishop that cannot cover a8
        {"wrong bishop", "1k6/8/8/P7/8/8/8/2B1K3 w - - 0 1", true},
        {"right bishop", "1k6/8/8/P7/8/8/8/3BK3 w - - 0 1", false},
        {"right bishop, Black", "4k3/8/8/8/p7/8/8/1K2b3 w - - 0 1", false},
        {"wrong bishop, Black", "4k3/8/8/8/p7/1b6/8/1K6 w - - 0 1", true},
        {"two knights are not in the table", "8/8/4k3/8/8/4K3/8/5NN1 w - - 0 1", false},
        {"rook against rook is not either", "r7/8/4k3/8/8/4K3/8/R7 w - - 0 1", false},
    };
    for (const RecogniserCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.fen);
        Board b = board_of(c.fen);
        EXPECT_EQ(draw_recognised(b, 0), c.draw);
    }
}

struct ScaleCase {
    const char* what;
    const char* fen;
    int mul_white, mul_black;  // as the evaluation applies them
};

TEST_F(DrawRules, Multipliers) {
    const ScaleCase cases[] = {
        {"start position", START_FEN, 16, 16},
        {"wrong bishop", "1k6/8/8/P7/8/8/8/2B1K3 w - - 0 1", 0, 2},
        {"right bishop", "1k6/8/8/P7/8/8/8/3BK3 w - - 0 1", 16, 2},
        // rook and pawn against rook, defending king in front of the pawn
        {"rook ending, king in front", "7r/4k3/8/4P3/8/8/R7/4K3 w - - 0 1", 1, 1},
        {"rook ending, king aside", "7r/8/8/4P3/8/2k5/R7/4K3 w - - 0 1", 16, 2},
        // queen against a7 pawn with its king on b7 and the attacker far
        {"queen against pawn, holds", "8/PK6/8/8/8/8/8/q5k1 w - - 0 1", 1, 1},
        {"queen against pawn, too close", "8/PK6/8/2k5/8/8/8/q7 w - - 0 1", 16, 16},
        // rook against the c-pawn with its king beside: 5 - 1 < 7
        {"rook against pawn, holds", "8/8/2P5/3K4/8/8/8/r5k1 b - - 0 1", 1, 1},
        // (a lone minor cannot win, so Black's multiplier is 0 anyway)
        {"bishop covers the path", "2b5/8/8/P7/8/8/8/K5k1 w - - 0 1", 1, 0},
        {"bishop misses the path", "8/8/8/P7/8/8/7b/K5k1 w - - 0 1", 8, 0},
        {"knight covers the path", "8/2n5/8/P7/8/8/8/K5k1 w - - 0 1", 1, 0},
        {"knight and a7 pawn, king in the corner", "k7/P7/8/8/8/8/8/1N2K3 w - - 0 1", 1, 1},
        // bishop and pawn against bishop of the other colour covering the path
        {"opposite bishops hold", "4k3/8/8/2b5/P7/8/8/1B2K3 w - - 0 1", 1, 0},
        // bishops of one colour, path not covered: the material's 4 stays
        {"opposite bishops", "4k3/8/8/8/P7/8/2b5/1B2K3 w - - 0 1", 4, 0},
        // one bishop and one-file pawns against a piece, king in front on the
        // other colour: 1
        {"bishop and pawns against knight", "3k4/8/8/3P4/3P4/8/8/1B2K1n1 w - - 0 1", 1, 0},
        // knight and pawn against a piece, king in front
        {"knight and pawn against bishop", "3k4/8/8/3P4/8/8/8/1N2K1b1 w - - 0 1", 1, 0},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.fen);
        Board b = board_of(c.fen);
        EvalBreakdown x;
        eval_breakdown(b, 0, x);
        EXPECT_EQ(x.mul[WHITE], c.mul_white);
        EXPECT_EQ(x.mul[BLACK], c.mul_black);
    }
}

TEST_F(DrawRules, ScaledEvaluations) {
    // Dead draws score 0; a wrong bishop scales White's win away.
    EXPECT_EQ(eval_position(board_of("8/8/4k3/8/8/4K3/8/6N1 w - - 0 1"), -32767, 32767, 0), 0);
    EXPECT_EQ(eval_position(board_of("1k6/8/8/P7/8/8/8/2B1K3 w - - 0 1"), -32767, 32767, 0), 0);
    EXPECT_GT(eval_position(board_of("1k6/8/8/P7/8/8/8/3BK3 w - - 0 1"), -32767, 32767, 0), 300);
}

}  // namespace
