// Pawn table: the structure terms of worked positions, the facts the later
// terms read (second-rank flags, passed files, single-file shapes), and the
// cache returning what a fresh computation gives.
#include <cstring>

#include "fixture.h"

namespace {

struct PawnCase {
    const char* what;
    const char* fen;
    int opening, endgame;
    int passed_white, passed_black;
    int flags_white, flags_black;
    int single_white, single_black;
};

class PawnStructure : public EvalTest {
  protected:
    void SetUp() override {
        EvalTest::SetUp();
        set_option("Pawn Structure", "100");
    }
};

PawnEntry compute(const char* fen) {
    Board b = board_of(fen);
    PawnEntry e;
    pawn_compute(b, e);
    return e;
}

TEST_F(PawnStructure, WorkedPositions) {
    const PawnCase cases[] = {
        {"start position", START_FEN, 0, 0, 0, 0, 1, 1, 0, 0},
        // isolated and open, hence also passed; second rank; one file, front row 5
        {"lone pawn on a2", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1", -20, -20, 0x01, 0, 1, 0, 0x54, 0},
        // e4 is doubled and isolated on an open file, e3 isolated behind it
        {"doubled e-pawns", "4k3/8/8/8/4P3/4P3/8/4K3 w - - 0 1", -40, -60, 0x10, 0, 0, 0, 0x78, 0},
        // d4 backward behind c5 with d5 on its stop square (-8, -10); c5 passed;
        // the black d5 pawn isolated and blocked (-10, -20)
        {"backward d-pawn", "4k3/8/8/2Pp4/3P4/8/8/4K3 w - - 0 1", 2, 10, 0x04, 0, 0, 0, 0, 0x77},
        // b6 is a candidate (one helper against one sentry): 5 + 30, 10 + 60;
        // c5 passed; a7 isolated and open (-20, -20)
        {"candidate on the sixth", "4k3/p7/1P6/2P5/8/8/8/4K3 w - - 0 1", 55, 90, 0x04, 0, 0, 1, 0, 0},
        // two sentries against no helper: b5 is merely isolated and open, as
        // are a7 and c7
        {"no candidate", "4k3/p1p5/8/1P6/8/8/8/4K3 w - - 0 1", 20, 20, 0, 0, 0, 1, 0, 0},
        // a black pawn beside and ahead of the rearmost white one spoils the
        // shape; a2 isolated behind a3 (-10, -20), a3 doubled and isolated
        // (-30, -40), b5 isolated and open (-20, -20)
        {"single file spoiled", "4k3/8/8/1p6/8/P7/P7/4K3 w - - 0 1", -20, -40, 0, 0, 1, 0, 0, 0},
        // e2 with its neighbour two ranks up on d4 catches up safely...
        {"second rank, free", "4k3/8/8/8/3P4/8/4P3/4K3 w - - 0 1", 0, 0, 0x18, 0, 1, 0, 0, 0},
        // ...but not when f5 watches e4 (backward and open, -16, -10)...
        {"second rank, watched", "4k3/8/8/5p2/3P4/8/4P3/4K3 w - - 0 1", 4, 10, 0x08, 0, 1, 0, 0, 0},
        // ...or e3 is taken (backward behind a pawn, -8, -10)
        {"second rank, blocked", "4k3/8/8/8/3P4/4p3/4P3/4K3 w - - 0 1", 2, 10, 0x08, 0, 1, 0, 0, 0x98},
    };
    for (const PawnCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.fen);
        PawnEntry e = compute(c.fen);
        EXPECT_EQ(e.opening, c.opening);
        EXPECT_EQ(e.endgame, c.endgame);
        EXPECT_EQ(e.passed[WHITE], c.passed_white);
        EXPECT_EQ(e.passed[BLACK], c.passed_black);
        EXPECT_EQ(e.flags[WHITE], c.flags_white);
        EXPECT_EQ(e.flags[BLACK], c.flags_black);
        EXPECT_EQ(e.single_file[WHITE], c.single_white);
        EXPECT_EQ(e.single_file[BLACK], c.single_black);
    }
}

TEST_F(PawnStructure, WeightScalesWithTruncation) {
    const char* fen = "4k3/p7/1P6/2P5/8/8/8/4K3 w - - 0 1";  // (55, 90) at 100 %
    set_option("Pawn Structure", "50");
    PawnEntry half = compute(fen);
    EXPECT_EQ(half.opening, 55 * 128 / 256);
    EXPECT_EQ(half.endgame, 90 * 128 / 256);
    set_option("Pawn Structure", "0");
    PawnEntry none = compute(fen);
    EXPECT_EQ(none.opening, 0);
    EXPECT_EQ(none.endgame, 0);
    EXPECT_EQ(none.passed[WHITE], 0x04) << "the facts do not depend on the weight";
}

TEST_F(PawnStructure, LookupHitsMatchAFreshComputation) {
    const char* fens[] = {START_FEN, "4k3/p7/1P6/2P5/8/8/8/4K3 w - - 0 1",
                          "r1bqkbnr/pp1ppppp/2n5/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"};
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Board b = board_of(fen);
        PawnEntry fresh, first, second;
        pawn_compute(b, fresh);
        pawn_lookup(b, first, 0);
        pawn_lookup(b, second, 0);
        EXPECT_EQ(std::memcmp(&fresh, &first, sizeof fresh), 0);
        EXPECT_EQ(std::memcmp(&fresh, &second, sizeof fresh), 0);
    }
    // A cached entry holds weighted scores: a new weight must not be served
    // the old ones.
    Board b = board_of(fens[1]);
    PawnEntry before, after;
    pawn_lookup(b, before, 0);
    set_option("Pawn Structure", "200");
    pawn_lookup(b, after, 0);
    EXPECT_EQ(after.opening, 2 * before.opening);
}

}  // namespace
