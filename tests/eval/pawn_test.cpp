// Pawn table: the structure terms of worked positions and at both sides of
// every rule's boundary, the facts the later terms read (second-rank flags,
// passed files, single-file shapes), and the cache returning what a fresh
// computation gives. Every case is checked as given, with the colours swapped
// and with the wings mirrored, so each rule is seen on both wings for both
// colours.
#include <cstring>

#include "mirror.h"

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

int single_file_mirrored(int single) { return single ? (single & 0xF0) | (15 - (single & 15)) : 0; }

// The case as given and under each transform: swapped colours turn the
// scores and swap the per-colour facts, mirrored wings mirror the files.
void expect_pawn_cases(const PawnCase* cases, int count) {
    for (int i = 0; i < count; i++) {
        const PawnCase& c = cases[i];
        for_each_transform(c.what, c.fen, [&](const Board& b, int transform) {
            bool swap = transform & COLOURS_SWAPPED, wings = transform & WINGS_MIRRORED;
            int sign = swap ? -1 : 1;
            int passed[2] = {c.passed_white, c.passed_black}, flags[2] = {c.flags_white, c.flags_black};
            int single[2] = {c.single_white, c.single_black};
            PawnEntry e;
            pawn_compute(b, e);
            EXPECT_EQ(e.opening, sign * c.opening);
            EXPECT_EQ(e.endgame, sign * c.endgame);
            for (int colour = WHITE; colour <= BLACK; colour++) {
                int was = swap ? colour ^ 1 : colour;
                EXPECT_EQ(e.passed[colour], wings ? file_set_mirrored(passed[was]) : passed[was]) << colour;
                EXPECT_EQ(e.flags[colour], flags[was]) << colour;
                EXPECT_EQ(e.single_file[colour], wings ? single_file_mirrored(single[was]) : single[was]) << colour;
            }
        });
    }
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
    expect_pawn_cases(cases, std::size(cases));
}

// Each backward-pawn test on both sides of its edge: the neighbour beside or
// one rank ahead, the enemy pawn two or three ranks up, the catch-up from
// two ranks behind allowed only from the second rank.
TEST_F(PawnStructure, BackwardPawnBoundaries) {
    const PawnCase cases[] = {
        // c4 beside d4 supports it: neither is backward, both passed
        {"neighbour beside", "4k3/8/8/8/2PP4/8/8/4K3 w - - 0 1", 0, 0, 0x0C, 0, 0, 0, 0, 0},
        // c5 one rank ahead and nothing watching d5: d4 catches up
        {"neighbour one ahead, stop free", "4k3/8/8/2P5/3P4/8/8/4K3 w - - 0 1", 0, 0, 0x0C, 0, 0, 0, 0, 0},
        // e6 guards d5: d4 backward and open (-16, -10), no longer passed; e6
        // isolated and open (-20, -20)
        {"stop watched from two ranks up", "4k3/8/4p3/2P5/3P4/8/8/4K3 w - - 0 1", 4, 10, 0x04, 0, 0, 0, 0, 0},
        // e7 is three ranks up: d4 is fine (though not passed); e7 isolated
        // and open (-20, -20)
        {"enemy pawn three ranks up", "4k3/4p3/8/2P5/3P4/8/8/4K3 w - - 0 1", 20, 20, 0x04, 0, 0, 1, 0, 0},
        // d3 with c5 two ranks up is not on its second rank: backward and
        // open (-16, -10)
        {"neighbour two ahead off the second rank", "4k3/8/8/2P5/8/3P4/8/4K3 w - - 0 1", -16, -10, 0x0C, 0, 0, 0, 0, 0},
        // from e2 the neighbour on d4 is reached; f6 watches only e5, too far
        // up: e2 is fine, f6 isolated and open
        {"second rank, watcher four ranks up", "4k3/8/5p2/8/3P4/8/4P3/4K3 w - - 0 1", 20, 20, 0x08, 0, 1, 0, 0, 0},
    };
    expect_pawn_cases(cases, std::size(cases));
}

// Passed, candidate and single-file shapes at the edges of their tests: an
// enemy pawn on the same rank beside a pawn is behind it, one rank further
// up it is a sentry.
TEST_F(PawnStructure, PassedCandidateAndSingleFileBoundaries) {
    const PawnCase cases[] = {
        // side by side on d5 and e5: both passed, both isolated and open
        // (-20, -20 each); each colour's single file stands
        {"enemy beside on the same rank", "4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1", 0, 0, 0x08, 0x10, 0, 0, 0x87, 0x78},
        // e6 one rank further up: neither is passed, neither shape stands
        {"enemy beside one rank up", "4k3/8/4p3/3P4/8/8/8/4K3 w - - 0 1", 0, 0, 0, 0, 0, 0, 0, 0},
        // b4 has c4 as helper against the sentry a5, but a5 also attacks its
        // stop square with no supporter on c3: no candidate; a5 isolated and
        // open (-20, -20); c4 passed
        {"candidate outnumbered at the stop", "4k3/8/8/p7/1PP5/8/8/4K3 w - - 0 1", 20, 20, 0x04, 0, 0, 0, 0, 0},
        // with the sentry on a6 b4 is a candidate on the fourth rank:
        // (5 + 5, 10 + 10); a6 isolated and open
        {"candidate on the fourth", "4k3/8/p7/8/1PP5/8/8/4K3 w - - 0 1", 30, 40, 0x04, 0, 0, 0, 0, 0},
        // a2 (isolated behind a4: -10, -20) and a4 (doubled, isolated, open
        // and passed: -30, -40); b3 (-20, -20) stands beside and ahead of the
        // rear pawn a2, so White's single file is spoiled
        {"doubled pawns, enemy ahead of the rear one", "4k3/8/8/8/P7/1p6/P7/4K3 w - - 0 1", -20, -40, 0x01, 0, 1, 0,
         0, 0},
        // a3 and a5 with b3 on the rear pawn's rank: the shape stands with the
        // front pawn's rank (a5: 8 << 4 | a); b3 is passed, its own shape
        // stands too (9 << 4 | b)
        {"doubled pawns, enemy level with the rear one", "4k3/8/8/P7/8/Pp6/8/4K3 w - - 0 1", -20, -40, 0x01, 0x02, 0,
         0, 0x84, 0x95},
    };
    expect_pawn_cases(cases, std::size(cases));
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
        pawn_lookup(b, first, caches().pawns);
        pawn_lookup(b, second, caches().pawns);
        EXPECT_EQ(std::memcmp(&fresh, &first, sizeof fresh), 0);
        EXPECT_EQ(std::memcmp(&fresh, &second, sizeof fresh), 0);
    }
    // A cached entry holds weighted scores: a new weight must not be served
    // the old ones.
    Board b = board_of(fens[1]);
    PawnEntry before, after;
    pawn_lookup(b, before, caches().pawns);
    set_option("Pawn Structure", "200");
    pawn_lookup(b, after, caches().pawns);
    EXPECT_EQ(after.opening, 2 * before.opening);
}

}  // namespace
