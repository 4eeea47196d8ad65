// Endgame draw recognition: the search's recogniser and the evaluation's
// draw multipliers, on the endings the rules know, with each threshold met
// and just missed. Every case is checked as given, with the colours swapped
// and with the wings mirrored: the rules read the board from the side of the
// pawn with the pawn on files a to d, so all four must agree.
#include "mirror.h"

#include "eval/draw.h"

namespace {

class DrawRules : public EvalTest {};

struct RecogniserCase {
    const char* what;
    const char* fen;
    bool draw;
};

void expect_recogniser(const RecogniserCase* cases, int count) {
    for (int i = 0; i < count; i++)
        for_each_transform(cases[i].what, cases[i].fen,
                           [&](const Board& b, int) { EXPECT_EQ(draw_recognised(b, caches().material), cases[i].draw); });
}

struct ScaleCase {
    const char* what;
    const char* fen;
    int mul_white, mul_black;  // as the evaluation applies them
};

void expect_multipliers(const ScaleCase* cases, int count) {
    for (int i = 0; i < count; i++) {
        const ScaleCase& c = cases[i];
        for_each_transform(c.what, c.fen, [&](const Board& b, int transform) {
            bool swap = transform & COLOURS_SWAPPED;
            EvalTrace x;
            eval_traced(b, caches(), x);
            EXPECT_EQ(x.mul[WHITE], swap ? c.mul_black : c.mul_white);
            EXPECT_EQ(x.mul[BLACK], swap ? c.mul_white : c.mul_black);
        });
    }
}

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
    expect_recogniser(cases, std::size(cases));
}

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
    expect_multipliers(cases, std::size(cases));
}

// King and pawn against king: each of the four rules on both sides of its
// edge (the pawn's rank, who is to move, where the attacking king stands).
TEST_F(DrawRules, PawnEnding) {
    const RecogniserCase cases[] = {
        // 1. defender directly in front
        {"in front, pawn on the sixth", "8/4k3/4P3/3K4/8/8/8/8 b - - 0 1", true},
        {"in front on the seventh, king diagonally behind, attacker to move", "4k3/4P3/3K4/8/8/8/8/8 w - - 0 1",
         true},
        // the rules read the king's side from the pawn on files a to d, so
        // each side of the pawn is a case of its own
        {"in front on the seventh, king diagonally behind on the other side", "4k3/4P3/5K2/8/8/8/8/8 w - - 0 1",
         true},
        {"in front on the seventh, king straight behind, attacker to move", "4k3/4P3/4K3/8/8/8/8/8 w - - 0 1",
         false},
        // 2. defender two squares in front
        {"two in front, pawn on the fifth", "8/4k3/8/3KP3/8/8/8/8 w - - 0 1", true},
        {"two in front, pawn on the sixth, king beside, attacker to move", "4k3/8/3KP3/8/8/8/8/8 w - - 0 1", false},
        {"two in front, pawn on the sixth, king beside on the other side", "4k3/8/4PK2/8/8/8/8/8 w - - 0 1", false},
        {"two in front, pawn on the sixth, king beside, defender to move", "4k3/8/3KP3/8/8/8/8/8 b - - 0 1", true},
        {"two in front, pawn on the sixth, king behind", "4k3/8/4P3/4K3/8/8/8/8 w - - 0 1", true},
        // 3. the defender takes the opposition in front of the attacking king
        {"opposition, king beside", "8/8/3k4/8/3KP3/8/8/8 w - - 0 1", true},
        {"opposition, king beside on the other side", "8/8/5k2/8/4PK2/8/8/8 w - - 0 1", true},
        {"opposition, king beside, defender to move", "8/8/3k4/8/3KP3/8/8/8 b - - 0 1", false},
        {"opposition, king beside, one square off", "8/3k4/8/8/3KP3/8/8/8 w - - 0 1", false},
        {"opposition, king beside a fifth-rank pawn", "8/3k4/8/3KP3/8/8/8/8 w - - 0 1", true},
        {"opposition, king ahead of a fourth-rank pawn", "8/3k4/8/3K4/4P3/8/8/8 w - - 0 1", true},
        {"opposition, king straight ahead of a fourth-rank pawn", "8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", true},
        {"opposition, king ahead on the other side", "8/5k2/8/5K2/4P3/8/8/8 w - - 0 1", true},
        {"opposition, king ahead of a fifth-rank pawn", "3k4/8/3K4/4P3/8/8/8/8 w - - 0 1", false},
        // 4. rook pawns
        {"rook pawn, defender next to the corner", "8/1k6/8/8/P7/8/8/4K3 w - - 0 1", true},
        {"rook pawn, defender two from the corner", "8/2k5/8/8/P7/8/8/4K3 w - - 0 1", false},
        {"rook pawn, defender on the c-file above the pawn", "8/8/8/2k5/P7/K7/8/8 w - - 0 1", true},
        {"rook pawn, defender on the c-file level with it", "8/8/8/8/P1k5/K7/8/8 w - - 0 1", false},
        // from the second rank the pawn counts one rank higher (its double step)
        {"rook pawn at home, defender two ranks up", "8/8/8/8/2k5/8/P7/K7 w - - 0 1", true},
        {"rook pawn at home, defender one rank up", "8/8/8/8/8/2k5/P7/K7 w - - 0 1", false},
    };
    expect_recogniser(cases, std::size(cases));
}

TEST_F(DrawRules, BishopAndRookPawnRecogniser) {
    const RecogniserCase cases[] = {
        {"wrong bishop, defender on b7", "8/1k6/8/P7/8/8/8/2B1K3 w - - 0 1", true},
        {"wrong bishop, defender two from the corner", "2k5/8/8/P7/8/8/8/2B1K3 w - - 0 1", false},
        {"knight pawn", "1k6/8/8/1P6/8/8/8/2B1K3 w - - 0 1", false},
    };
    expect_recogniser(cases, std::size(cases));
}

// The per-colour rules on the shape of a side's pawns: a rook pawn with the
// wrong bishop, a blockade on the pawns' file, a knight's pawn blocked.
TEST_F(DrawRules, SingleFileRules) {
    const ScaleCase cases[] = {
        // bishop and rook pawn against a bare king (16, 2 by material)
        {"wrong bishop, defender on b7", "8/1k6/8/P7/8/8/8/2B1K3 w - - 0 1", 0, 2},
        {"wrong bishop, defender two from the corner", "2k5/8/8/P7/8/8/8/2B1K3 w - - 0 1", 16, 2},
        // b8 is a dark square, the bishop light: no rook pawn, no rule
        {"knight pawn, bishop of the other colour", "k7/8/8/1P6/8/8/8/3BK3 w - - 0 1", 16, 2},
        // the enemy pawn b3 stands ahead of the rear a-pawn: no single file
        // (Black's lone pawn against the bishop gives 8)
        {"doubled rook pawns, enemy ahead of the rear one", "1k6/8/8/8/P7/1p6/P7/2B1K3 w - - 0 1", 16, 8},
        {"doubled rook pawns, enemy level with the rear one", "1k6/8/8/P7/8/Pp6/8/2B1K3 w - - 0 1", 0, 8},
        // a bishop at most and the pawns on one file against a piece: the
        // king in front on squares the bishop cannot reach
        {"king in front, other colour", "3k4/8/8/3P4/3P4/8/8/1B2K1n1 w - - 0 1", 1, 0},
        {"king directly in front, other colour", "8/8/3k4/3P4/3P4/8/8/1B2K1n1 w - - 0 1", 1, 0},
        {"king in front, bishop's colour", "8/3k4/8/3P4/3P4/8/8/1B2K1n1 w - - 0 1", 16, 0},
        {"king between the pawns", "8/8/3P4/8/3k4/3P4/8/1B2K1n1 w - - 0 1", 16, 0},
        {"king on the next file", "4k3/8/8/3P4/3P4/8/8/1B2K1n1 w - - 0 1", 16, 0},
        {"pawns alone, king in front", "3k4/8/8/3P4/3P4/8/8/4K1n1 w - - 0 1", 1, 0},
        {"pawns on two files", "3k4/8/8/3P4/4P3/8/8/1B2K1n1 w - - 0 1", 16, 0},
        // knight and pawn against a piece (4, 0 by material): the king in
        // front of a pawn not beyond its sixth rank
        {"knight's pawn on the sixth, king in front", "3k4/8/3P4/8/8/8/8/1N2K1b1 w - - 0 1", 1, 0},
        {"knight's pawn, king directly in front", "8/8/3k4/3P4/8/8/8/1N2K1b1 w - - 0 1", 1, 0},
        {"knight's pawn on the seventh, king in front", "3k4/3P4/8/8/8/8/8/1N2K1b1 w - - 0 1", 4, 0},
        {"knight's pawn, king behind", "8/8/8/3P4/8/3k4/8/1N2K1b1 w - - 0 1", 4, 0},
        {"knight's pawn, king on the next file", "4k3/8/8/3P4/8/8/8/1N2K1b1 w - - 0 1", 4, 0},
    };
    expect_multipliers(cases, std::size(cases));
}

// Queen against a pawn on its seventh: only the a- and c-pawn hold, each king
// placement with its own distance for the attacking king. Held: 1 and 1;
// lost: 16 and 16.
TEST_F(DrawRules, QueenAgainstPawn) {
    const ScaleCase cases[] = {
        // a-pawn, distances from a8
        {"a7, king b7, attacker 4 away, pawn side to move", "8/PK6/8/8/4k3/8/8/7q w - - 0 1", 1, 1},
        {"a7, king b7, attacker 3 away, pawn side to move", "8/PK6/8/3k4/8/8/8/7q w - - 0 1", 16, 16},
        {"a7, king b7, attacker 5 away, queen to move", "8/PK6/8/8/8/4k3/8/6q1 b - - 0 1", 1, 1},
        {"a7, king b7, attacker 4 away, queen to move", "8/PK6/8/8/4k3/8/8/6q1 b - - 0 1", 16, 16},
        {"a7, king a8, attacker 5 away", "K7/P7/8/8/8/4k3/8/6q1 w - - 0 1", 1, 1},
        {"a7, king a8, attacker 4 away", "K7/P7/8/8/4k3/8/8/6q1 w - - 0 1", 16, 16},
        {"a7, king a8, queen to move on the b-file", "K7/P7/8/8/8/4k3/8/1q6 b - - 0 1", 1, 1},
        {"a7, king a8, queen to move off the b-file", "K7/P7/8/8/8/4k3/8/2q5 b - - 0 1", 16, 16},
        {"a7, king c7, queen on a8", "q7/P1K5/8/8/8/8/8/6k1 w - - 0 1", 16, 16},
        {"a7, king c7, counted as on a8", "8/P1K5/8/8/8/8/8/q5k1 w - - 0 1", 1, 1},
        {"a7, king c8, queen to move on the b-file", "2K5/P7/8/8/8/8/8/1q4k1 b - - 0 1", 1, 1},
        {"a7, king c8, queen to move off the b-file", "2K5/P7/8/8/8/8/8/3q2k1 b - - 0 1", 16, 16},
        {"a7, king d7", "8/P2K4/8/8/8/8/8/q5k1 w - - 0 1", 16, 16},
        // c-pawn, distances from c8
        {"c7, king a8, attacker 4 away", "K7/2P5/8/8/5k2/8/8/q7 w - - 0 1", 1, 1},
        {"c7, king a8, attacker 3 away", "K7/2P5/8/5k2/8/8/8/q7 w - - 0 1", 16, 16},
        {"c7, king a8, queen to move on the b-file", "K7/2P5/8/8/5k2/8/8/1q6 b - - 0 1", 1, 1},
        {"c7, king a8, queen to move off the b-file", "K7/2P5/8/8/5k2/8/8/3q4 b - - 0 1", 16, 16},
        {"c7, king a8, queen on c8", "K1q5/2P5/8/8/8/8/8/6k1 w - - 0 1", 16, 16},
        {"c7, king b7, attacker 3 away", "8/1KP5/8/4k3/8/8/8/q7 w - - 0 1", 1, 1},
        {"c7, king b7, attacker 2 away", "8/1KP5/4k3/8/8/8/8/q7 w - - 0 1", 16, 16},
        // the queen's line through the pawn ends on the king: one more needed
        {"c7, king b7 on the queen's line, attacker 4 away", "8/1KP4q/8/8/4k3/8/8/8 w - - 0 1", 1, 1},
        {"c7, king b7 on the queen's line, attacker 3 away", "8/1KP4q/8/4k3/8/8/8/8 w - - 0 1", 16, 16},
        {"c7, king b7, queen to move, attacker 3 away", "8/1KP5/8/4k3/8/8/8/q7 b - - 0 1", 16, 16},
        {"c7, king b7, queen to move, attacker 4 away", "8/1KP5/8/8/4k3/8/8/q7 b - - 0 1", 1, 1},
        {"c7, king b8 on the queen's diagonal, attacker 4 away", "1K6/2P5/8/8/4k3/8/7q/8 w - - 0 1", 1, 1},
        {"c7, king b8 on the queen's diagonal, attacker 3 away", "1K6/2P5/8/4k3/8/8/7q/8 w - - 0 1", 16, 16},
        {"c7, king d7, attacker 3 away", "8/2PK4/8/5k2/8/8/8/7q w - - 0 1", 16, 16},
        {"c7, king d7, attacker 4 away", "8/2PK4/8/8/6k1/8/8/7q w - - 0 1", 1, 1},
        {"c7, king d7, queen to move, attacker 4 away", "8/2PK4/8/8/6k1/8/8/7q b - - 0 1", 16, 16},
        {"c7, king d7, queen to move, attacker 5 away", "8/2PK4/8/8/8/6k1/8/7q b - - 0 1", 1, 1},
        {"c7, king d7 on the queen's line, attacker 4 away", "8/q1PK4/8/8/6k1/8/8/8 w - - 0 1", 16, 16},
        {"c7, king d7 on the queen's line, attacker 5 away", "8/q1PK4/8/8/8/6k1/8/8 w - - 0 1", 1, 1},
        {"c7, king c8, attacker 4 away", "2K5/2P5/8/8/6k1/8/8/7q w - - 0 1", 16, 16},
        {"c7, king c8, attacker 5 away", "2K5/2P5/8/8/8/6k1/8/7q w - - 0 1", 1, 1},
        {"c7, king c8, queen to move, attacker 5 away", "2K5/2P5/8/8/8/6k1/8/7q b - - 0 1", 16, 16},
        {"c7, king c8, queen to move, attacker 6 away", "2K5/2P5/8/8/8/8/7k/7q b - - 0 1", 1, 1},
        {"c7, king e7, attacker 5 away", "8/2P1K3/8/8/8/6k1/8/7q w - - 0 1", 1, 1},
        {"c7, king e7, attacker 4 away", "8/2P1K3/8/8/6k1/8/8/7q w - - 0 1", 16, 16},
        {"c7, king e7, queen to move on the d-file", "8/2P1K3/8/8/8/6k1/8/3q4 b - - 0 1", 1, 1},
        {"c7, king e7, queen to move off the d-file", "8/2P1K3/8/8/8/6k1/8/7q b - - 0 1", 16, 16},
        {"c7, king e8, queen on c8", "2q1K3/2P5/8/8/8/8/8/6k1 w - - 0 1", 16, 16},
        {"b7 never holds", "8/1PK5/8/8/8/8/8/q5k1 w - - 0 1", 16, 16},
    };
    expect_multipliers(cases, std::size(cases));
}

// Rook against a pawn with its king near: the race of the two kings to the
// queening square, counted in moves. Held: 1 and 1; lost: 8 (pawn side)
// and 16.
TEST_F(DrawRules, RookAgainstPawn) {
    const ScaleCase cases[] = {
        // c6 with the king on d5: 3 + 2 moves, one less with the rook off
        // the pawn's file and the eighth rank
        {"king beside, rook to move, attacker 4 away", "8/8/2P5/3K4/6k1/8/8/r7 b - - 0 1", 8, 16},
        {"king beside, rook to move, attacker 5 away", "8/8/2P5/3K4/8/6k1/8/r7 b - - 0 1", 1, 1},
        {"king beside, pawn to move, attacker 4 away", "8/8/2P5/3K4/6k1/8/8/r7 w - - 0 1", 1, 1},
        {"king beside, pawn to move, attacker 3 away", "8/8/2P5/3K1k2/8/8/8/r7 w - - 0 1", 8, 16},
        {"rook behind the pawn, attacker 5 away", "8/8/2P5/3K4/8/6k1/8/2r5 b - - 0 1", 8, 16},
        {"rook behind the pawn, attacker 6 away", "8/8/2P5/3K4/8/8/7k/2r5 b - - 0 1", 1, 1},
        {"rook on the eighth, attacker 5 away", "7r/8/2P5/3K4/8/6k1/8/8 b - - 0 1", 8, 16},
        // the king two files away on the pawn's rank: with the rook to move
        // only a rook on the file between them keeps it close
        {"king two files off, rook between", "8/8/2P1K3/8/6k1/8/8/3r4 b - - 0 1", 1, 1},
        {"king two files off, rook elsewhere", "8/8/2P1K3/8/6k1/8/8/r7 b - - 0 1", 8, 16},
        {"king two files off, pawn to move", "8/8/2P1K3/8/6k1/8/8/r7 w - - 0 1", 1, 1},
        {"king two files and a rank off", "8/4K3/2P5/8/8/8/8/r5k1 w - - 0 1", 1, 1},
        {"king two files and two ranks off", "8/8/2P5/8/4K3/8/8/r5k1 w - - 0 1", 8, 16},
        // a king in front of its pawn costs a move, on the queening square two
        {"king on the queening square, attacker 3 away", "2K5/2P5/8/4k3/8/8/8/r7 b - - 0 1", 1, 1},
        {"king on the queening square, attacker 2 away", "2K5/2P5/4k3/8/8/8/8/r7 b - - 0 1", 8, 16},
        {"king in front, attacker 4 away", "8/2K5/2P5/8/6k1/8/8/r7 b - - 0 1", 1, 1},
        {"king in front, attacker 3 away", "8/2K5/2P5/5k2/8/8/8/r7 b - - 0 1", 8, 16},
        // in front of a rook pawn the king is stuck for good
        {"king in front of a rook pawn", "8/K7/P7/8/8/8/8/6kr b - - 0 1", 8, 16},
        {"king in front of a knight pawn", "8/1K6/1P6/8/8/8/8/6kr b - - 0 1", 1, 1},
    };
    expect_multipliers(cases, std::size(cases));
}

// A minor piece against a pawn: the piece controls a square of the pawn's
// path (held: 1 for the pawn side; lost: 8). Knight and pawn against a bare
// king: only a rook pawn on the seventh with the king in the corner holds.
TEST_F(DrawRules, MinorPieceAgainstPawn) {
    const ScaleCase cases[] = {
        {"bishop on the path", "8/b7/8/P7/8/8/8/K5k1 w - - 0 1", 1, 0},
        {"bishop's line blocked by its own king", "8/8/8/P7/2k5/8/4b3/K7 w - - 0 1", 8, 0},
        {"bishop's line crossed by the other king", "8/8/8/P7/2K5/8/4b3/7k w - - 0 1", 1, 0},
        {"bishop reaches only the queening square", "8/8/8/P7/4b3/8/8/K6k w - - 0 1", 1, 0},
        {"knight on the path", "8/2n5/8/2P5/8/8/8/K5k1 w - - 0 1", 1, 0},
        {"knight reaches only the queening square", "8/8/3n4/2P5/8/8/8/K5k1 w - - 0 1", 1, 0},
        // a knight cannot hold a rook pawn from the corner
        {"knight reaches only a rook pawn's queening square", "8/8/1n6/P7/8/8/8/K5k1 w - - 0 1", 8, 0},
        {"knight reaches a knight pawn's queening square", "8/8/n7/1P6/8/8/8/K5k1 w - - 0 1", 1, 0},
        {"knight far away", "8/8/8/P7/8/8/8/K5kn w - - 0 1", 8, 0},
        // a7 counts on a rook pawn's path, only a8 does not
        {"knight reaches only a rook pawn's seventh", "8/8/8/1n6/P7/8/8/K5k1 w - - 0 1", 1, 0},
        // knight and pawn against a bare king (16, 2 by material)
        {"rook pawn on the seventh, king next to the corner", "8/Pk6/8/8/8/8/8/1N2K3 w - - 0 1", 1, 1},
        {"rook pawn on the seventh, king two from the corner", "8/P1k5/8/8/8/8/8/1N2K3 w - - 0 1", 16, 2},
        {"rook pawn on the sixth, king in the corner", "k7/8/P7/8/8/8/8/1N2K3 w - - 0 1", 16, 2},
        {"knight pawn on the seventh, king in front", "1k6/1P6/8/8/8/8/8/1N2K3 w - - 0 1", 16, 2},
    };
    expect_multipliers(cases, std::size(cases));
}

// Rook and pawn against rook: the defending king on the queening square (held
// only with the rook on the far side of the pawn), in front of the pawn, or
// the seventh-rank set-up with the king on g7 or h7 and the rook behind the
// pawn, far enough from the attacking king. Held: 1 and 1; not: 16 and 2.
TEST_F(DrawRules, RookAndPawnAgainstRook) {
    const ScaleCase cases[] = {
        {"king on the queening square, rook on the far side", "3k4/8/8/3P4/8/7K/R7/4r3 w - - 0 1", 1, 1},
        {"king on the queening square, rook on the pawn's file", "3k4/8/8/3P4/8/7K/R7/3r4 w - - 0 1", 16, 2},
        {"king on the queening square, rook on the near side", "3k4/8/8/3P4/8/7K/R7/2r5 w - - 0 1", 16, 2},
        {"king directly in front", "8/8/3k4/3P4/8/7K/R7/4r3 w - - 0 1", 1, 1},
        {"king behind the pawn", "8/8/8/3P4/3k4/7K/R7/4r3 w - - 0 1", 16, 2},
        // seventh-rank set-up: the rook below the fourth rank needs the
        // attacking king two squares from the pawn, from the fourth up three
        {"seventh, rook on the first, king 2 away", "R7/P5k1/8/2K5/8/8/8/r7 w - - 0 1", 1, 1},
        {"seventh, rook on the first, king 1 away", "R7/P5k1/1K6/8/8/8/8/r7 w - - 0 1", 16, 2},
        {"seventh, rook on the third, king 2 away", "R7/P5k1/8/2K5/8/r7/8/8 w - - 0 1", 1, 1},
        {"seventh, rook on the fourth, king 2 away", "R7/P5k1/8/2K5/r7/8/8/8 w - - 0 1", 16, 2},
        {"seventh, rook on the fourth, king 3 away", "R7/P5k1/8/3K4/r7/8/8/8 w - - 0 1", 1, 1},
        {"seventh, defender on h7", "R7/P6k/8/2K5/8/8/8/r7 w - - 0 1", 1, 1},
        {"seventh, defender on f7", "R7/P4k2/8/2K5/8/8/8/r7 w - - 0 1", 16, 2},
        {"seventh, rook off the pawn's file", "R7/P5k1/8/2K5/8/8/8/1r6 w - - 0 1", 16, 2},
        {"seventh, d-pawn", "3R4/3P2k1/8/5K2/8/8/8/3r4 w - - 0 1", 1, 1},
        {"the set-up with the pawn on the sixth", "R7/6k1/P7/2K5/8/8/8/r7 w - - 0 1", 16, 2},
    };
    expect_multipliers(cases, std::size(cases));
}

// Bishop and pawn against the bishop of the other colour covering the pawn's
// path: held (1, 0); otherwise the material's (4, 0).
TEST_F(DrawRules, OppositeBishops) {
    const ScaleCase cases[] = {
        {"other colour, path not covered", "4k3/8/8/8/P7/8/7b/1B2K3 w - - 0 1", 4, 0},
        {"same colour, path covered", "2b1k3/8/8/8/P7/8/8/1B2K3 w - - 0 1", 4, 0},
        {"other colour, path covered", "2b1k3/8/8/8/P7/8/8/2B1K3 w - - 0 1", 1, 0},
        // two pawns up, nothing else: bishops of opposite colours halve the
        // full multiplier, bishops of one colour leave it
        {"two pawns, opposite colours", "2b1k3/8/8/8/PP6/8/8/2B1K3 w - - 0 1", 8, 0},
        {"two pawns, one colour", "4kb2/8/8/8/PP6/8/8/2B1K3 w - - 0 1", 16, 0},
    };
    expect_multipliers(cases, std::size(cases));
}

TEST_F(DrawRules, ScaledEvaluations) {
    // Dead draws score 0; a wrong bishop scales White's win away.
    EXPECT_EQ(eval_position(board_of("8/8/4k3/8/8/4K3/8/6N1 w - - 0 1"), -32767, 32767, caches()), 0);
    EXPECT_EQ(eval_position(board_of("1k6/8/8/P7/8/8/8/2B1K3 w - - 0 1"), -32767, 32767, caches()), 0);
    EXPECT_GT(eval_position(board_of("1k6/8/8/P7/8/8/8/3BK3 w - - 0 1"), -32767, 32767, caches()), 300);
}

}  // namespace
