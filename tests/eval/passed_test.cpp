// Passed pawns: rank bonus, the unstoppable and escorted pawn against a lone
// king, the free-passer test, one score per file. Every case is checked as
// given, with the colours swapped and with the wings mirrored, so the rook-file
// and rule-of-the-square edges are seen on both wings for both colours.
#include "mirror.h"

#include "eval/passed.h"

namespace {

class PassedPawns : public EvalTest {
  protected:
    void SetUp() override {
        EvalTest::SetUp();
        set_option("Passed Pawns", "100");
    }
};

struct PassedCase {
    const char* what;
    const char* fen;
    int opening, endgame;
};

// The case as given and under each transform; swapped colours turn the score.
void expect_passed(const PassedCase* cases, int count) {
    for (int i = 0; i < count; i++) {
        const PassedCase& c = cases[i];
        for_each_transform(c.what, c.fen, [&](const Board& b, int transform) {
            int sign = transform & COLOURS_SWAPPED ? -1 : 1;
            PawnEntry pawns;
            pawn_lookup(b, pawns, caches().pawns);
            Score s = eval_passed_pawns(b, pawns);
            EXPECT_EQ(s.opening, sign * c.opening);
            EXPECT_EQ(s.endgame, sign * c.endgame);
        });
    }
}

TEST_F(PassedPawns, WorkedValues) {
    const PassedCase cases[] = {
        {"second rank: scale 0", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1", 10, 20},
        {"second rank, kings close", "8/8/8/8/8/1k6/P7/K7 b - - 0 1", 10, 20},
        // a7, king h1 far: 920 + 20 * 7 - 5 * 7 at full scale would give 1045,
        // more than the queen it becomes; the bonus stops at 795
        {"unstoppable on a7", "8/P7/8/8/8/8/8/K6k w - - 0 1", 70, 795},
        // a5 against the king on e7: three moves against four
        {"rule of the square, White to move", "8/4k3/8/P7/8/8/8/K7 w - - 0 1", 28, 313},
        // with Black to move the king is in time: a free passer, 180 + 80 - 25
        {"rule of the square, Black to move", "8/4k3/8/P7/8/8/8/K7 b - - 0 1", 28, 91},
        // Black's king on d8 is in the square of b6, but White's king on a7,
        // next to the pawn and b8, shepherds it home: 920 + 20 * 2 - 5 * 1
        // at scale 154
        {"escorted", "3k4/K7/1P6/8/8/8/8/8 w - - 0 1", 46, 594},
        // on a rook file the king in front blocks its own pawn: 120 + 20 * 6
        {"rook file, king in front", "8/K7/P7/8/8/8/8/4k3 w - - 0 1", 46, 164},
        // knight on the stop square: 120 + 20 * 2 - 5 * 5 at scale 77
        {"stop square taken", "4k3/8/4n3/4P3/8/8/8/4K3 w - - 0 1", 28, 61},
        // e6 is free but the knight on f8 takes the pawn there
        {"push not safe", "4kn2/8/8/4P3/8/8/8/4K3 w - - 0 1", 28, 61},
        // a white knight guarding e6 makes the push safe: 180 + 40 - 25
        {"push guarded", "4kn2/8/8/4P3/3N4/8/8/4K3 w - - 0 1", 28, 20 + (195 * 77 + 128) / 256},
        // a2 and a4 on one file: only a4 counts (a free passer, not in the square)
        {"one score per file", "4k3/8/8/8/P7/8/P7/4K3 w - - 0 1", 16, 44},
        {"Black's passer", "4k3/p7/8/8/8/8/8/4K3 w - - 0 1", -10, -20},
    };
    expect_passed(cases, std::size(cases));
}

// The rule of the square from the pawn's own square off the second rank, the
// lone king (pawns aside), a man of its own ahead of the pawn, and the king
// escort with its rook-file exception, each just met and just missed.
TEST_F(PassedPawns, UnstoppableAndEscortBoundaries) {
    const PassedCase cases[] = {
        // a5 needs three moves, the king on d7 three to a8: a free passer,
        // 180 + 20 * 3 - 5 * 5 at scale 77
        {"square, king just in time", "8/3k4/8/P7/8/8/8/K7 w - - 0 1", 28, 85},
        // from the fourth rank there is no double step: a4 needs four moves,
        // as does the king on e6: 180 + 20 * 4 - 5 * 4 at scale 26...
        {"fourth rank, king just in time", "8/8/4k3/8/P7/8/8/K7 w - - 0 1", 16, 44},
        // ...and one square further it is lost: 920 + 20 * 5 - 5 * 4
        {"fourth rank, king one too far", "8/8/5k2/8/P7/8/8/K7 w - - 0 1", 16, 122},
        // a knight besides the king catches the pawn: 180 + 20 * 7 - 5 * 5...
        {"king and knight", "7n/8/8/P7/8/8/8/K6k w - - 0 1", 28, 109},
        // ...a lone king does not: 920 + 140 - 25 at scale 77
        {"lone king", "8/8/8/P7/8/8/8/K6k w - - 0 1", 28, 331},
        // a pawn is no piece: still a lone king; h7 is Black's passer on its
        // second rank (10, 20)
        {"lone king with a pawn", "8/7p/8/P7/8/8/8/K6k w - - 0 1", 18, 311},
        // the own king on a7 may block its pawn: no square rule, and two
        // squares from the pawn no escort: 180 + 140 - 5
        {"own king ahead on the file", "8/K7/8/P7/8/8/8/7k w - - 0 1", 28, 115},
        {"own king beside the file", "8/1K6/8/P7/8/8/8/7k w - - 0 1", 28, 337},
        {"own king behind on the file", "8/8/8/P7/K7/8/8/7k w - - 0 1", 28, 336},
        // in front of a knight-file pawn the king escorts it: 920 + 20 * 2 at
        // scale 154 (the stop square is the king's own)
        {"escort in front of a g-pawn", "4k3/6K1/6P1/8/8/8/8/8 w - - 0 1", 46, 598},
        // in front of a rook pawn it only blocks: stop taken, 120 + 20 * 2
        {"king in front of an h-pawn", "5k2/7K/7P/8/8/8/8/8 w - - 0 1", 46, 116},
        // beside the rook pawn it escorts, though the king on e8 is in the
        // square with Black to move: 920 + 20 * 3 - 5
        {"escort beside an h-pawn", "4k3/6K1/7P/8/8/8/8/8 b - - 0 1", 46, 607},
        // next to the pawn but two from its queening square: 180 + 40 - 5
        {"king two from the queening square", "4k3/8/5KP1/8/8/8/8/8 b - - 0 1", 46, 149},
        // next to the queening square but two from the pawn: 180 + 40 - 5 at
        // scale 77
        {"king two from the pawn", "4k3/6K1/8/6P1/8/8/8/8 w - - 0 1", 28, 85},
    };
    expect_passed(cases, std::size(cases));
}

class PassedPawnsFull : public FullEvalTest {};

// Against a lone king the unstoppable pawn must still want to promote: the
// position after the promotion (the other side to move) evaluates better for
// the promoting side than the one before it.
TEST_F(PassedPawnsFull, PromotingBeatsKeepingAnUnstoppablePawn) {
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"outruns the king", "8/P7/8/8/8/8/8/K6k w - - 0 1", "Q7/8/8/8/8/8/8/K6k b - - 0 1"},
        {"escorted", "1K6/2P5/8/8/8/8/8/6k1 w - - 0 1", "1KQ5/8/8/8/8/8/8/6k1 b - - 0 1"},
        {"Black's pawn escorted", "6K1/8/8/8/8/8/2p5/1k6 b - - 0 1", "6K1/8/8/8/8/8/8/1kq5 w - - 0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board before = board_of(c.before), after = board_of(c.after);
        EXPECT_LT(eval_position(before, -VALUE_MATE, VALUE_MATE, caches()), -eval_position(after, -VALUE_MATE, VALUE_MATE, caches()));
    }
}

}  // namespace
