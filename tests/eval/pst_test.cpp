// Piece-square tables: worked values at default weights, the mirror rule for
// Black, and the three option weights.
#include "board/board_test_util.h"

namespace {

// Checks pst_value(piece, square, stage), with stage 0 for the opening and 1 for the endgame, and
// then the running sums a board keeps while moves are made. Piece indices come in pairs: the even
// one is White's and the next is Black's. The option weights are shared state, so the fixture
// loads and applies the defaults before each test and again after it. Values must be read after
// uci_apply_options().
constexpr int PAWN = 0, KNIGHT = 2, BISHOP = 4, ROOK = 6, QUEEN = 8, KING = 10;

// Squares count from a1 = 0 along the ranks, so "e4" gives 3 * 8 + 4 = 28.
int sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

class Pst : public ::testing::Test {
  protected:
    void SetUp() override {
        board_test_init();
        options_load_defaults();
        uci_apply_options();
    }
    void TearDown() override {
        options_load_defaults();
        uci_apply_options();
    }
    // Takes all three weights at once, so that no case depends on what the previous one left
    // behind.
    void weights(const char* activity, const char* safety, const char* pawns) {
        option_store("Piece Square Activity", activity);
        option_store("King Safety", safety);
        option_store("Pawn Structure", pawns);
        uci_apply_options();
    }
};

TEST_F(Pst, WorkedValuesAtDefaultWeights) {
    const struct {
        int piece;
        const char* square;
        int opening, endgame;
    } cases[] = {
        {PAWN, "e4", 25, 0},      {PAWN + 1, "e5", -25, 0},  {PAWN, "d3", 15, 0},     {PAWN, "a2", -15, 0},
        {PAWN, "e5", 15, 0},      {PAWN, "d6", 5, 0},        {KNIGHT, "e4", 15, 10},  {KNIGHT, "a8", -135, -40},
        {KNIGHT, "h8", -135, -40}, {KNIGHT, "b1", -40, -30}, {BISHOP, "a1", -18, -18}, {BISHOP, "d4", 8, 6},
        {BISHOP, "e1", -14, -6},  {ROOK, "d7", 3, 0},        {ROOK, "a4", -6, 0},     {QUEEN, "d1", -5, -2},
        {QUEEN, "e5", 0, 2},      {KING, "g1", 50, -48},     {KING, "e1", 10, -24},   {KING, "e8", -70, -24},
        {KING + 1, "g8", -50, 48},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pst_value(c.piece, sq(c.square), 0), c.opening) << c.piece << " " << c.square;
        EXPECT_EQ(pst_value(c.piece, sq(c.square), 1), c.endgame) << c.piece << " " << c.square;
    }
}

TEST_F(Pst, BlackIsTheNegatedMirrorOfWhite) {
    // XOR with 56 flips the rank and keeps the file: e4 (28) becomes e5 (36), where a black pawn
    // scores -25 against White's 25.
    for (int white = 0; white < PIECE_INDEX_COUNT; white += 2)
        for (int i = 0; i < 64; i++)
            for (int stage = 0; stage < 2; stage++)
                ASSERT_EQ(pst_value(white + 1, i, stage), -pst_value(white, i ^ 56, stage)) << white << " " << i;
}

TEST_F(Pst, OptionWeightsScaleTheirTerms) {
    weights("100", "0", "100");
    for (int i = 0; i < 64; i++) {
        ASSERT_EQ(pst_value(KING, i, 0), 0) << i;
        ASSERT_EQ(pst_value(KING + 1, i, 0), 0) << i;
    }
    EXPECT_EQ(pst_value(KING, sq("g1"), 1), -48);  // endgame values follow the activity weight
    EXPECT_EQ(pst_value(KNIGHT, sq("e4"), 0), 15);

    weights("100", "100", "50");
    EXPECT_EQ(pst_value(PAWN, sq("d4"), 0), 12);   // 25 * 128 / 256, truncated
    EXPECT_EQ(pst_value(PAWN, sq("a2"), 0), -7);   // -15 * 128 / 256 truncates toward zero
    // Truncation keeps the colours symmetric: 7.5 becomes 7 here and -7.5 became -7 above.
    // Rounding down would give -8 for White and break the mirror rule.
    EXPECT_EQ(pst_value(PAWN + 1, sq("a7"), 0), 7);
    EXPECT_EQ(pst_value(KING, sq("g1"), 0), 50);

    weights("200", "150", "100");
    EXPECT_EQ(pst_value(KNIGHT, sq("a8"), 0), -270);
    // The king's opening value follows "King Safety" alone: were the doubled activity applied as
    // well, this would be 150.
    EXPECT_EQ(pst_value(KING, sq("g1"), 0), 75);   // 50 * 384 / 256
    EXPECT_EQ(pst_value(KING, sq("g1"), 1), -96);
    EXPECT_EQ(pst_value(PAWN, sq("e4"), 0), 25);

    weights("0", "0", "0");
    for (int t = 0; t < PIECE_INDEX_COUNT; t++)
        for (int i = 0; i < 64; i++)
            for (int stage = 0; stage < 2; stage++) ASSERT_EQ(pst_value(t, i, stage), 0);
}

TEST_F(Pst, BoardSumsFollowTheTables) {
    Board& b = board_of_fen(0, START_FEN);
    UndoRecord u;
    move_make(b, move_parse("e2e4", b), u);
    // White's and Black's tables cancel in the start position, so the sum after one move is just
    // that move's gain.
    EXPECT_EQ(b.pst_opening, pst_value(PAWN, sq("e4"), 0) - pst_value(PAWN, sq("e2"), 0));
    EXPECT_EQ(b.pst_opening, 25 - 5);
    EXPECT_EQ(b.pst_endgame, 0);
    // Black's gains count against White: Ng8-f6 mirrors Ng1-f3.
    UndoRecord v;
    move_make(b, move_parse("g8f6", b), v);
    EXPECT_EQ(b.pst_opening, 20 - (pst_value(KNIGHT, sq("f3"), 0) - pst_value(KNIGHT, sq("g1"), 0)));
}

}  // namespace
