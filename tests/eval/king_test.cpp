// King safety: shelter and storm with the castling alternatives, the
// intact-shelter rule, and the attackers near an exposed king.
#include "mirror.h"

#include "eval/king.h"

namespace {

struct KingCase {
    const char* what;
    const char* fen;
    int expected;
};

class KingSafety : public EvalTest {
  protected:
    void SetUp() override {
        EvalTest::SetUp();
        set_option("King Safety", "100");
    }
    int term(const char* fen) {
        Board b = board_of(fen);
        MaterialEntry mat;
        material_lookup(b, mat, caches().material);
        Score s = eval_king_safety(b, mat, pawn_slot(b, caches().pawns));
        EXPECT_EQ(s.endgame, 0) << "opening score only";
        return s.opening;
    }
    // In order, as given or with the colours swapped (the term negated).
    template <size_t N>
    void expect_terms(const KingCase (&cases)[N], int transform = SAME) {
        int sign = transform == COLOURS_SWAPPED ? -1 : 1;
        for (const KingCase& c : cases) {
            std::string fen = fen_transformed(c.fen, transform);
            SCOPED_TRACE(std::string(c.what) + ": " + fen);
            EXPECT_EQ(term(fen.c_str()), sign * c.expected);
        }
    }
};

TEST_F(KingSafety, ShelterStormAndAttackers) {
    const KingCase cases[] = {
        // f2 g2 h2 in front of g1: shelter 0, scored 11; the queen on a6 is
        // a lone attacker and costs nothing
        {"full wall", "4k3/rr6/q7/8/8/8/5PPP/6K1 w - - 0 1", -11},
        // a black pawn storms with 10 on g5, 20 on g4 and 30 on g3, inside
        // and outside the average; on g6 it is too far away
        {"storm on g6", "4k3/rr6/q5p1/8/8/8/5PPP/6K1 w - - 0 1", -11},
        {"storm on g5", "4k3/rr6/q7/6p1/8/8/5PPP/6K1 w - - 0 1", -31},
        {"storm on g4", "4k3/rr6/q7/8/6p1/8/5PPP/6K1 w - - 0 1", -51},
        {"storm on g3", "4k3/rr6/q7/8/8/6p1/5PPP/6K1 w - - 0 1", -71},
        // e1 may castle short: (e-file 108 + castled 11) / 2
        {"castling alternative", "rr2k3/8/q7/8/8/8/5PPP/4K2R w K - 0 1", -59},
        // or long, behind a2 b2 c2: (e-file 144 + castled 11) / 2
        {"long castling alternative", "4k2r/7r/7q/8/8/8/PPP5/R3K3 w Q - 0 1", -77},
        // queen h4 and rook g8 both reach the zone: units 6, count 2, 60
        {"queen and rook attack", "n3k1r1/8/8/8/7q/8/5PPP/6K1 w - - 0 1", -71},
        // g3 closes the rook's file two squares from the king, inside the
        // zone: the rook still counts (shelter 2 * 11, attack 60)
        {"rook's file closed inside the zone", "n3k1r1/8/8/8/7q/6P1/5P1P/6K1 w - - 0 1", -82},
        // a knight jumping next to the king is a second attacker (units 5,
        // 50); one that needs two jumps is not
        {"knight attack", "4k3/rr6/q7/8/8/4n3/5PPP/6K1 w - - 0 1", -61},
        {"knight two jumps away", "4k3/rr6/q7/3n4/8/8/5PPP/6K1 w - - 0 1", -11},
        // a queen alone does not expose the king
        {"not exposed", "4k3/8/q7/8/6p1/8/5PPP/6K1 w - - 0 1", 0},
        // the same for Black, mirrored: the term is White minus Black
        {"Black's full wall", "6k1/5ppp/8/8/8/Q7/RR6/4K3 b - - 0 1", 11},
        // a queen beside the king on its back rank, whose lines towards the
        // king all leave the board on one side, still counts, on either rank:
        // queen and rook cost 60 besides the wall's 11
        {"queen beside the king on the eighth", "6kQ/5ppp/8/8/8/8/8/K5R1 b - - 0 1", 71},
        {"queen beside the king on the first", "k5r1/8/8/8/8/8/5PPP/6Kq w - - 0 1", -71},
    };
    expect_terms(cases);
}

TEST_F(KingSafety, IntactShelterRuleWaivesOnlyTheShelter) {
    set_option("Brenk King Safety", "true");
    const KingCase cases[] = {
        {"g2 and h2", "4k3/rr6/q7/8/8/8/5PPP/6K1 w - - 0 1", 0},
        {"g2 and h3 on h1", "4k3/rr6/q7/8/8/7P/6P1/7K w - - 0 1", 0},
        {"fianchetto f2 g3 h2", "4k3/rr6/q7/8/8/6P1/5P1P/6K1 w - - 0 1", 0},
        {"long side b2 a3", "4k2q/6rr/8/8/8/P7/1P6/1K6 w - - 0 1", 0},
        {"long side b2 a2 on a1", "4k2q/6rr/8/8/8/8/PP6/K7 w - - 0 1", 0},
        {"long fianchetto c2 b3 a2", "4k2q/6rr/8/8/8/1P6/P1P5/1K6 w - - 0 1", 0},
        // the storm still counts: 20 for g4 (outside any average)
        {"storm kept", "4k3/rr6/q7/8/6p1/8/5PPP/6K1 w - - 0 1", -20},
        // only a king on its back rank: on h2 behind g2 and h3 the shelter
        // counts, 2 * 11 for h3
        {"king off its back rank", "4k3/rr6/q7/8/8/7P/6PK/8 w - - 0 1", -22},
        // h2 gone: no waiver; shelter of h counts 36
        {"broken wall", "4k3/rr6/q7/8/8/8/5PP1/6K1 w - - 0 1", -36},
    };
    expect_terms(cases);
}

// The pawn entry keeps each king's shelter for the king placement last seen
// with those pawns: one pawn structure (f2 g2 h2, no black pawns) met in turn
// with other castling rights and king squares, for either colour, and under
// the intact-shelter rule switched on and off again.
TEST_F(KingSafety, ShelterKeptWithThePawnsFollowsKingAndRights) {
    const KingCase sequence[] = {
        {"e1 with both rights: the castled wall counts half", "rr2k3/8/q7/8/8/8/5PPP/R3K2R w KQ - 0 1", -59},
        {"only the long right, to the bare wing", "rr2k3/8/q7/8/8/8/5PPP/R3K2R w Q - 0 1", -108},
        {"only the short right", "rr2k3/8/q7/8/8/8/5PPP/R3K2R w K - 0 1", -59},
        {"no rights", "rr2k3/8/q7/8/8/8/5PPP/R3K2R w - - 0 1", -108},
        {"castled behind the wall", "rr2k3/8/q7/8/8/8/5PPP/R4RK1 w - - 0 1", -11},
        {"back on e1 without rights", "rr2k3/8/q7/8/8/8/5PPP/R3K2R w - - 0 1", -108},
    };
    for (int transform : {SAME, COLOURS_SWAPPED}) {
        int sign = transform == SAME ? 1 : -1;
        expect_terms(sequence, transform);
        std::string castled = fen_transformed(sequence[4].fen, transform);
        SCOPED_TRACE(castled);
        set_option("Brenk King Safety", "true");
        EXPECT_EQ(term(castled.c_str()), 0) << "the rule waives the shelter of the intact wall";
        set_option("Brenk King Safety", "false");
        EXPECT_EQ(term(castled.c_str()), sign * -11);
    }
}

TEST_F(KingSafety, AZonePieceCountsByTheLinesItHasOnAnEmptyBoard) {
    // Queen h4 and rook g8 reach the zone of g1 (units 6, count 2: 60 besides
    // the wall's 11); a third piece that counts makes units 7 and count 3
    // (105). A knight counts when a jump lands next to the king, a slider when
    // one of its lines would pass next to it and is open to within two of it.
    const KingCase cases[] = {
        {"knight on e3 jumps to f1 beside the king", "4k1r1/8/8/8/7q/4n3/5PPP/6K1 w - - 0 1", -116},
        {"knight on d4 jumps no nearer than e2", "4k1r1/8/8/8/3n3q/8/5PPP/6K1 w - - 0 1", -71},
        {"bishop on e1 reaches f2, where a pawn stands", "4k1r1/8/8/8/7q/8/5PPP/4b1K1 w - - 0 1", -116},
        {"bishop on d1 passes two away", "4k1r1/8/8/8/7q/8/5PPP/3b2K1 w - - 0 1", -71},
        // c5's line to f2 enters the zone on e3: a pawn there does not stop
        // it, one on d4 (a square short) does
        {"bishop on c5 reaches e3, where a pawn stands", "4k1r1/8/8/2b5/7q/4P3/5PPP/6K1 w - - 0 1", -116},
        {"bishop on c5 stopped on d4", "4k1r1/8/8/2b5/3P3q/8/5PPP/6K1 w - - 0 1", -71},
    };
    expect_terms(cases);
}

TEST_F(KingSafety, AttackScale) {
    const int expected[16] = {0, 0, 128, 192, 224, 240, 248, 252, 254, 255, 256, 256, 256, 256, 256, 256};
    for (int i = 0; i < 16; i++) EXPECT_EQ(attack_weight_scale[i], expected[i]) << i;
}

}  // namespace
