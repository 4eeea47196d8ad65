// Percent weights: each option at 0 removes exactly its own term, at 200 it
// doubles it, and no other term moves (the piece-square tables aside, which
// "King Safety" and "Pawn Structure" also weight).
#include "fixture.h"

namespace {

// Every weight case runs over all six positions, and each term must be non-zero in at least two of
// them. The fourth and fifth differ only by Black's rook on d1, so the fifth leaves White a rook
// ahead; the third has a white pawn on b7, one step from promotion.
const char* const POSITIONS[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12",
    "6k1/1P3ppp/8/8/8/8/r4PPP/1Q4K1 w - - 0 1",
    "8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 w - - 0 40",
    "8/5pk1/6p1/8/3R4/6P1/5PK1/8 w - - 0 40",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
};

struct WeightCase {
    const char* option;
    int term;
    // When set, the piece-square term is left out of the comparison, since this option may move it
    // too.
    bool also_pst;
};

class EvalWeights : public FullEvalTest {
  protected:
    // Puts the option back to 100 rather than to its earlier value, so callers rely on 100 being
    // the normal setting. All traces share the fixture's caches, so a term kept from the previous
    // weight would show up as a mismatch.
    EvalTrace at(const char* option, const char* value, const char* fen) {
        set_option(option, value);
        EvalTrace x;
        eval_traced(board_of(fen), caches(), x);
        set_option(option, "100");
        return x;
    }
};

TEST_F(EvalWeights, ZeroRemovesAndDoubleDoublesItsTermOnly) {
    const WeightCase cases[] = {
        {"Material", EVAL_TERM_MATERIAL, false},
        {"Pawn Structure", EVAL_TERM_PAWNS, true},
        {"Piece Activity", EVAL_TERM_PIECES, false},
        {"King Safety", EVAL_TERM_KING, true},
        {"Passed Pawns", EVAL_TERM_PASSED, false},
    };
    for (const WeightCase& c : cases) {
        int seen_nonzero = 0;
        for (const char* fen : POSITIONS) {
            SCOPED_TRACE(std::string(c.option) + ": " + fen);
            EvalTrace normal = at(c.option, "100", fen);
            EvalTrace none = at(c.option, "0", fen);
            EvalTrace twice = at(c.option, "200", fen);
            EXPECT_EQ(none.opening[c.term], 0);
            EXPECT_EQ(none.endgame[c.term], 0);
            EXPECT_EQ(twice.opening[c.term], 2 * normal.opening[c.term]);
            EXPECT_EQ(twice.endgame[c.term], 2 * normal.endgame[c.term]);
            // A term that is zero passes the checks above trivially (0 == 2 * 0), so this counts
            // the positions that really test it, at most one each.
            seen_nonzero += normal.opening[c.term] != 0 || normal.endgame[c.term] != 0;
            for (int t = 0; t < EVAL_TERM_COUNT; t++) {
                if (t == c.term || (c.also_pst && t == EVAL_TERM_PST)) continue;
                EXPECT_EQ(none.opening[t], normal.opening[t]) << EVAL_TERM_NAMES[t];
                EXPECT_EQ(none.endgame[t], normal.endgame[t]) << EVAL_TERM_NAMES[t];
                EXPECT_EQ(twice.opening[t], normal.opening[t]) << EVAL_TERM_NAMES[t];
                EXPECT_EQ(twice.endgame[t], normal.endgame[t]) << EVAL_TERM_NAMES[t];
            }
        }
        EXPECT_GE(seen_nonzero, 2) << c.option << ": the positions must exercise the term";
    }
}

TEST_F(EvalWeights, PatternsAreNotWeighted) {
    // White's bishop on a7 is hemmed in by the pawn on b6, which costs White 100 in the opening
    // score whatever the piece weight.
    const char* fen = "4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1";
    EvalTrace normal = at("Piece Activity", "100", fen);
    EvalTrace none = at("Piece Activity", "0", fen);
    EXPECT_EQ(normal.opening[EVAL_TERM_PATTERNS], -100);
    EXPECT_EQ(none.opening[EVAL_TERM_PATTERNS], -100);
}

}  // namespace
