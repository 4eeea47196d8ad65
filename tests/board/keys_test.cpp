// Hash keys: the book-format constants and test vectors, castle keys, and
// what a move changes in each of the three keys.
#include "board/board_test_util.h"

namespace {

class HashKeys : public ::testing::Test {
  protected:
    void SetUp() override { board_test_init(); }
};

struct KeyVector {
    const char* fen;
    uint64_t key;
};

// Positions of the opening-book format with their published keys.
const KeyVector BOOK_VECTORS[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x463b96181691fc9cULL},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823c9b50fd114196ULL},
    {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0x0756b94461c50fb0ULL},
    {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 0x662fafb965db29d4ULL},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22a48b5a8e47ff78ULL},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq - 0 3", 0x652a607ca3f242c1ULL},
    {"rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00fdd303c946bdd9ULL},
    {"rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3", 0x3c8123ea7b067637ULL},
    {"rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq - 0 4", 0x5c3f9b829b279560ULL},
};

// Spot-checks the table by region: the first piece entries, then 768 where the four castle entries
// begin, 772 where the eight en passant files begin, and 780, the entry right after them (772 +
// 8). A shifted table fails here with the index printed, before it shows up as a wrong position
// key.
TEST_F(HashKeys, SampleConstants) {
    const struct {
        int index;
        uint64_t value;
    } samples[] = {{0, 0x9D39247E33776D41ULL},   {1, 0x2AF7398005AAA5C7ULL},   {2, 0x44DB015024623547ULL},
                   {3, 0x9C15F73E62A76AE2ULL},   {768, 0x31D71DCE64B2C310ULL}, {772, 0x70CC73D90BC26E24ULL},
                   {780, 0xF8D626AAAF278509ULL}};
    for (const auto& s : samples) EXPECT_EQ(key_random[s.index], s.value) << s.index;
}

TEST_F(HashKeys, BookVectorsFromFen) {
    for (const KeyVector& v : BOOK_VECTORS) {
        Board& b = board_of_fen(0, v.fen);
        // The stored key and the one worked out again from the board must both match. The e3 of
        // the second vector has no black pawn beside e4, so it adds nothing to the key, while f6
        // in the fifth has a white pawn on e5 and does.
        EXPECT_EQ(b.key, v.key) << v.fen;
        EXPECT_EQ(board_key_full(b), v.key) << v.fen;
    }
}

// The index is a bit mask of the rights, bit n standing for entry 768 + n: 3 is both white rights,
// 15 all four. Index 0 must give 0 so that a position without rights adds nothing to the key.
TEST_F(HashKeys, CastleKeyCombinesTheRightEntries) {
    EXPECT_EQ(castle_key[0], 0u);
    EXPECT_EQ(castle_key[3], key_random[768] ^ key_random[769]);
    EXPECT_EQ(castle_key[15], key_random[768] ^ key_random[769] ^ key_random[770] ^ key_random[771]);
    EXPECT_EQ(castle_key[CASTLE_BLACK_LONG], key_random[771]);
    // Dropping both white rights from the start position changes the key by castle_key[3].
    uint64_t all = board_of_fen(0, START_FEN).key;
    uint64_t black_only = board_of_fen(1, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w kq - 0 1").key;
    // The positions differ in the rights alone, so everything else cancels: castle_key[15] ^
    // castle_key[12] leaves entries 768 and 769.
    EXPECT_EQ(all ^ black_only, castle_key[3]);
}

TEST_F(HashKeys, PieceKeyLayoutNumbersBlackFirst) {
    // 64 * (PieceIndex xor 1) + square index: black pawn block 0, white pawn block 1.
    EXPECT_EQ(key_piece(BLACK_PAWN, 0x44), key_random[0]);
    EXPECT_EQ(key_piece(WHITE_PAWN, 0x44), key_random[64]);
    // h8 has square index 63, so this is entry 767, the last one before the castle entries.
    EXPECT_EQ(key_piece(WHITE_KING, 0xBB), key_random[64 * 11 + 63]);
    EXPECT_EQ(key_piece(BLACK_KING, 0x48), key_random[64 * 10 + 4]);
    EXPECT_EQ(key_en_passant(0x96), key_random[772 + 2]);  // c6
    // Material entries come 16 to a piece index, without swapping the colours: index 11, number 1
    // is entry 177. They share key_random with the piece keys, so the material key has to stay a
    // separate field.
    EXPECT_EQ(key_material(WHITE, 0), key_random[0]);
    EXPECT_EQ(key_material(11, 1), key_random[16 * 11 + 1]);
}

// The nth piece of a kind adds the entry numbered n - 1. Two white pawns therefore give (0, 0) and
// (0, 1), and one pawn more or less changes a single entry.
TEST_F(HashKeys, PawnAndMaterialKeysFromScratch) {
    Board& b = board_of_fen(0, "4k3/2p5/8/8/8/8/1PP5/1N2K3 w - - 0 1");
    uint64_t pawns = key_piece(WHITE_PAWN, 0x55) ^ key_piece(WHITE_PAWN, 0x56) ^ key_piece(BLACK_PAWN, 0xA6);
    EXPECT_EQ(b.pawn_key, pawns);
    // Two white pawns, one black pawn, one white knight, one king each.
    uint64_t material = key_material(0, 0) ^ key_material(0, 1) ^ key_material(1, 0) ^ key_material(2, 0) ^
                        key_material(10, 0) ^ key_material(11, 0);
    EXPECT_EQ(b.material_key, material);
    EXPECT_EQ(board_pawn_key_full(b), pawns);
    EXPECT_EQ(board_material_key_full(b), material);
}

TEST_F(HashKeys, DoubleStepWithoutNeighbourChangesOnlyPieceAndSideKeys) {
    Board& b = board_of_fen(0, START_FEN);
    uint64_t key = b.key, pawn_key = b.pawn_key, material_key = b.material_key;
    UndoRecord u;
    move_make(b, move_parse("e2e4", b), u);
    // No black pawn stands on d4 or f4, so no en passant square is set. Setting it anyway would
    // give a different key to a position that is otherwise the same.
    EXPECT_EQ(b.en_passant_square, 0);
    uint64_t pieces = key_piece(WHITE_PAWN, 0x58) ^ key_piece(WHITE_PAWN, 0x78);
    EXPECT_EQ(b.key, key ^ pieces ^ key_random[KEY_SIDE]);
    EXPECT_EQ(b.pawn_key, pawn_key ^ pieces);
    EXPECT_EQ(b.material_key, material_key);
}

}  // namespace
