// Moves: encoding, text form, and the special cases of make/unmake (castling,
// promotion list placement, en passant, rights lost by captures, null move).
#include <cstring>
#include <vector>

#include "board/board_test_util.h"

namespace {

class Moves : public ::testing::Test {
  protected:
    void SetUp() override { board_test_init(); }
};

// Copies one entry more than piece_count, so a comparison also covers the closing 0. Pawns are
// kept in pawn_list and do not appear: a king on e1 and a queen on b8 give {0x48, 0xB5, 0}.
std::vector<int> piece_list_of(const Board& b, int colour) {
    return std::vector<int>(b.piece_list[colour], b.piece_list[colour] + b.piece_count[colour] + 1);
}

TEST_F(Moves, EncodingAndQueries) {
    Move e2e4 = move_build(0x58, 0x78);
    // Squares have the rank plus 4 in the high digit and the file plus 4 in the low one, both
    // counted from 0. A move packs them as 0 to 63: 0x58 becomes 1 * 8 + 4 = 12 and 0x78 becomes 3
    // * 8 + 4 = 28.
    EXPECT_EQ(e2e4, (12 << 6) | 28);
    EXPECT_EQ(move_from(e2e4), 0x58);
    EXPECT_EQ(move_to(e2e4), 0x78);
    EXPECT_EQ(move_kind(e2e4), MOVE_NORMAL);
    Move e7e8 = move_build(0xA8, 0xB8);
    for (int p = 0; p < 4; p++) {
        Move m = move_build(0xA8, 0xB8, MOVE_PROMOTION, p);
        // The kind and the promotion piece lie above the twelve square bits, so they can be added
        // to the plain move. The pieces run 0 knight, 1 bishop, 2 rook, 3 queen.
        EXPECT_EQ(m, e7e8 + 0x8000 + 0x1000 * p);
        EXPECT_TRUE(move_is_promotion(m));
    }
    // No board is passed, so the colour has to follow from the squares: a move to the eighth rank
    // gives a white piece, one to the first rank a black piece.
    EXPECT_EQ(move_promoted_piece(move_build(0xA8, 0xB8, MOVE_PROMOTION, 3)), WHITE_QUEEN);
    EXPECT_EQ(move_promoted_piece(move_build(0x54, 0x44, MOVE_PROMOTION, 0)), BLACK_KNIGHT);
    EXPECT_EQ(move_from(MOVE_NULL), 0x44);  // a1 to d2: no piece moves like that
    EXPECT_EQ(move_to(MOVE_NULL), 0x57);

    Board& b = board_of_fen(0, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    // The target d6 is empty, so the capture shows in the move kind and not in the board.
    EXPECT_TRUE(move_is_capture(move_build(0x88, 0x97, MOVE_EN_PASSANT), b));
    EXPECT_FALSE(move_is_capture(move_build(0x88, 0x98), b));
    EXPECT_TRUE(move_is_tactical(move_build(0x88, 0x97, MOVE_EN_PASSANT), b));
    EXPECT_FALSE(move_is_tactical(move_build(0x48, 0x58), b));
}

TEST_F(Moves, FormatText) {
    const struct {
        Move m;
        const char* text;
    } cases[] = {
        {move_build(0x58, 0x78), "e2e4"},
        {move_build(0xA8, 0xB8, MOVE_PROMOTION, 3), "e7e8q"},
        {move_build(0x54, 0x44, MOVE_PROMOTION, 0), "a2a1n"},
        {move_build(0xAB, 0xBA, MOVE_PROMOTION, 1), "h7g8b"},
        {move_build(0xAB, 0xBB, MOVE_PROMOTION, 2), "h7h8r"},
        {move_build(0x48, 0x4A, MOVE_CASTLE), "e1g1"},
        {move_build(0x88, 0x97, MOVE_EN_PASSANT), "e5d6"},
        {MOVE_NULL, "null"},
    };
    for (const auto& c : cases) {
        // Five characters for a promotion and the closing zero.
        char buf[6];
        ASSERT_TRUE(move_format(c.m, buf, sizeof buf));
        EXPECT_STREQ(buf, c.text);
    }
    // "null" with its closing zero would fit in five bytes, but the call still fails: the room
    // needed does not depend on the text of the move at hand.
    char small[5];
    std::memset(small, 'x', sizeof small);
    EXPECT_FALSE(move_format(MOVE_NULL, small, sizeof small));
    EXPECT_EQ(std::memcmp(small, "xxxxx", 5), 0);  // nothing written
}

// A king going two files becomes a castle move and a pawn going to the en passant square becomes
// en passant. Parsing stops at a space, so the first move of a line can be read in place. A result
// other than MOVE_NONE does not mean a legal move: e1g1n is returned as a promotion with a king on
// e1. "null" is written by move_format but not read back.
TEST_F(Moves, ParseTextTakesTheKindFromTheBoard) {
    Board& b = board_of_fen(0, "r3k2r/1P6/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
    const struct {
        const char* text;
        Move expected;
    } cases[] = {
        {"e1g1", move_build(0x48, 0x4A, MOVE_CASTLE)},
        {"e1c1", move_build(0x48, 0x46, MOVE_CASTLE)},
        {"e1f1", move_build(0x48, 0x49)},
        {"e5d6", move_build(0x88, 0x97, MOVE_EN_PASSANT)},
        {"e5e6", move_build(0x88, 0x98)},
        {"a1d1", move_build(0x44, 0x47)},  // a rook two files away is no castle
        {"b7b8q", move_build(0xA5, 0xB5, MOVE_PROMOTION, 3)},
        {"b7a8n", move_build(0xA5, 0xB4, MOVE_PROMOTION, 0)},
        {"b7b8r e1g1", move_build(0xA5, 0xB5, MOVE_PROMOTION, 2)},
        {"e5e6 d6d5", move_build(0x88, 0x98)},
        // A promotion letter wins over the kinds taken from the board.
        {"e1g1n", move_build(0x48, 0x4A, MOVE_PROMOTION, 0)},
        {"e5d6n", move_build(0x88, 0x97, MOVE_PROMOTION, 0)},
        {"b7b8Q", MOVE_NONE},  // promotion letters are lower case only
        {"b7b8k", MOVE_NONE},
        {"b7b8qq", MOVE_NONE},
        {"e5e6x", MOVE_NONE},
        {"e5e", MOVE_NONE},
        {"", MOVE_NONE},
        {"i2e4", MOVE_NONE},
        {"e9e4", MOVE_NONE},
        {"e2e0", MOVE_NONE},
        {"E2E4", MOVE_NONE},
        {"null", MOVE_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(move_parse(c.text, b), c.expected) << c.text;
    // Black king on e8 castles the same way.
    Board& black = board_of_fen(1, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    EXPECT_EQ(move_parse("e8c8", black), move_build(0xB8, 0xB6, MOVE_CASTLE));
}

TEST_F(Moves, MakeRecordsTheMoveAndThePreviousKey) {
    Board& b = board_of_fen(0, START_FEN);
    uint64_t start_key = b.key;
    UndoRecord u;
    Move m = move_parse("g1f3", b);
    move_make(b, m, u);
    EXPECT_EQ(b.last_move, m);
    EXPECT_EQ(b.history_size, 1);
    // The history holds the key from before the move, not the one just reached.
    EXPECT_EQ(b.history[0], start_key);
    EXPECT_EQ(b.fifty_count, 1);
    EXPECT_EQ(b.moved_piece, WHITE_KNIGHT);
    EXPECT_EQ(b.capture_square, 0);
    EXPECT_EQ(b.turn, BLACK);
    // The start list is K, Q, two rooks, two bishops, two knights, so the g1 knight has slot 7. A
    // quiet move changes the square in that slot and leaves the order alone.
    EXPECT_EQ(b.list_index[0x69], 7);  // the knight keeps its list slot
    // A second record, because each move needs its own until it is taken back.
    UndoRecord v;
    move_make(b, move_parse("e7e5", b), v);
    EXPECT_EQ(b.fifty_count, 0);
    EXPECT_EQ(b.moved_piece, BLACK_PAWN);
    // The file index is the low digit of the square, 8 for the e-file, and relative rank r sets
    // bit r - 1. The pawn goes from rank 2 (0x02) to rank 4 (0x08).
    EXPECT_EQ(b.pawn_files[BLACK][8], 0x08);  // relative rank 4 for Black
    EXPECT_EQ(b.history[1], v.saved.key);
    EXPECT_EQ(board_diff_fresh(b), "");
}

TEST_F(Moves, DoubleStepBesideAnEnemyPawnSetsTheSquare) {
    Board& b = board_of_fen(0, "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
    uint64_t key = b.key;
    UndoRecord u;
    move_make(b, move_parse("e2e4", b), u);
    // Black's pawn on d4 could take on e3, so here the square is set and its key joins the others.
    EXPECT_EQ(b.en_passant_square, 0x68);  // e3
    EXPECT_EQ(b.key, key ^ key_random[KEY_SIDE] ^ key_piece(WHITE_PAWN, 0x58) ^ key_piece(WHITE_PAWN, 0x78) ^
                         key_en_passant(0x68));
    // Any following move clears it again, with its key part.
    UndoRecord v;
    move_make(b, move_parse("e8d8", b), v);
    EXPECT_EQ(b.en_passant_square, 0);
    EXPECT_EQ(b.key, board_key_full(b));
}

TEST_F(Moves, CastlingMovesTheRook) {
    const struct {
        const char* fen;
        const char* move;
        Square rook_from, rook_to;
        int flags_after;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", 0x4B, 0x49, 12},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", 0x44, 0x47, 12},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", 0xBB, 0xB9, 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", 0xB4, 0xB7, 3},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen);
        // A copy in another slot, since slot 0 holds the board that is about to change.
        Board& before = board_slot(1);
        board_clone(before, b);
        Move m = move_parse(c.move, b);
        ASSERT_TRUE(move_is_castle(m)) << c.move;
        UndoRecord u;
        move_make(b, m, u);
        // Flags 12 are Black's two rights, so White was the side that castled.
        Piece rook = c.flags_after == 12 ? WHITE_ROOK : BLACK_ROOK;
        EXPECT_EQ(b.square[c.rook_from], EMPTY) << c.move;
        EXPECT_EQ(b.square[c.rook_to], rook) << c.move;
        // The rook keeps its list slot; only the square stored there changes.
        EXPECT_EQ(b.list_index[c.rook_to], before.list_index[c.rook_from]) << c.move;
        EXPECT_EQ(b.castle_flags, c.flags_after) << c.move;
        // Castling is neither a pawn move nor a capture, so the count goes on.
        EXPECT_EQ(b.fifty_count, 1) << c.move;
        EXPECT_EQ(board_diff_fresh(b), "") << c.move;
        move_unmake(b, m, u);
        EXPECT_EQ(board_diff(b, before), "") << c.move;
    }
}

// Black's king and rook have not moved, so the right has to go because of the square the move
// lands on. If it stayed, Black could still castle with a rook that is gone.
TEST_F(Moves, CapturingARookOnItsCornerRemovesThatRight) {
    Board& b = board_of_fen(0, "r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq - 0 1");
    uint64_t key = b.key;
    UndoRecord u;
    move_make(b, move_parse("b2h8", b), u);
    EXPECT_EQ(b.castle_flags, 15 & ~CASTLE_BLACK_SHORT);
    // Five changes to the key: the side, Black's short right, the bishop off b2 and onto h8, and
    // the rook off h8.
    EXPECT_EQ(b.key, key ^ key_random[KEY_SIDE] ^ key_random[KEY_CASTLE_BASE + 2] ^ key_piece(WHITE_BISHOP, 0x55) ^
                         key_piece(WHITE_BISHOP, 0xBB) ^ key_piece(BLACK_ROOK, 0xBB));
    EXPECT_EQ(b.capture_square, 0xBB);
    EXPECT_EQ(b.fifty_count, 0);
    EXPECT_TRUE(u.captured);
    EXPECT_EQ(u.captured_piece, BLACK_ROOK);
    // Black's list is e8, a8, h8, so the h8 rook has index 2. Unmake needs that index to put it
    // back in the same place.
    EXPECT_EQ(u.captured_index, 2);
    EXPECT_EQ(b.piece_count[BLACK], 2);
    EXPECT_EQ(board_diff_fresh(b), "");
}

// The piece list is ordered by kind, and a new piece goes behind the last of its own kind. A queen
// on b8 lands in slot 2 after d1, which moves the a1 rook from slot 2 to 3 and the rest up with
// it. Unmake has to close that gap again and put the index of each shifted piece back.
TEST_F(Moves, PromotedPieceJoinsItsKindAndUnmakeRestoresTheLists) {
    // White list: K e1, Q d1, R a1, R h1, B c1, N b1. The pawn a7 takes on b8.
    const char* fen = "1n2k3/P7/8/8/8/8/8/RNBQK2R w - - 0 1";
    const struct {
        int promo;
        std::vector<int> list;
    } cases[] = {
        {3, {0x48, 0x47, 0xB5, 0x44, 0x4B, 0x46, 0x45, 0}},
        {2, {0x48, 0x47, 0x44, 0x4B, 0xB5, 0x46, 0x45, 0}},
        {1, {0x48, 0x47, 0x44, 0x4B, 0x46, 0xB5, 0x45, 0}},
        {0, {0x48, 0x47, 0x44, 0x4B, 0x46, 0x45, 0xB5, 0}},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, fen);
        Board& before = board_slot(1);
        board_clone(before, b);
        Move m = move_build(0xA4, 0xB5, MOVE_PROMOTION, c.promo);
        UndoRecord u;
        move_make(b, m, u);
        EXPECT_EQ(piece_list_of(b, WHITE), c.list) << c.promo;
        EXPECT_EQ(b.pawn_count[WHITE], 0);
        EXPECT_EQ(b.square[0xA4], EMPTY);
        // The moved piece is recorded as the pawn, not as what it turned into.
        EXPECT_EQ(b.moved_piece, WHITE_PAWN);
        EXPECT_EQ(u.pawn_index, 0);
        EXPECT_EQ(board_diff_fresh(b), "") << c.promo;
        move_unmake(b, m, u);
        EXPECT_EQ(board_diff(b, before), "") << c.promo;
    }
    // With only the king in the list the new piece goes right behind it.
    Board& lone = board_of_fen(0, "8/1P6/8/8/8/8/k7/4K3 w - - 0 1");
    UndoRecord u;
    move_make(lone, move_parse("b7b8q", lone), u);
    EXPECT_EQ(piece_list_of(lone, WHITE), (std::vector<int>{0x48, 0xB5, 0}));
}

// Capture and promotion in one move change three lists: White loses a piece, Black gains one, and
// Black's pawn list loses its first entry.
TEST_F(Moves, PromotionTakesThePawnFromTheMiddleOfItsList) {
    // Black pawns in scan order: a2 (about to take on b1), c4, h6.
    Board& b = board_of_fen(0, "4k3/8/7p/8/2p5/8/p7/1N2K3 b - - 0 1");
    Board& before = board_slot(1);
    board_clone(before, b);
    ASSERT_EQ(b.pawn_list[BLACK][0], 0x54);
    Move m = move_parse("a2b1r", b);
    UndoRecord u;
    move_make(b, m, u);
    // The pawns behind the removed one move up, c4 from 1 to 0 and h6 from 2 to 1, so their
    // indexes change although they did not move.
    EXPECT_EQ(b.pawn_list[BLACK][0], 0x76);
    EXPECT_EQ(b.pawn_list[BLACK][1], 0x9B);
    EXPECT_EQ(b.square[0x45], BLACK_ROOK);
    EXPECT_EQ(b.piece_count[WHITE], 1);
    EXPECT_EQ(board_diff_fresh(b), "");
    move_unmake(b, m, u);
    EXPECT_EQ(board_diff(b, before), "");
}

// The captured pawn is not on the target square but one rank behind it: White takes on 0x96 and
// the pawn comes off 0x86; for Black the target 0x67 goes with 0x77.
TEST_F(Moves, EnPassantRemovesThePawnBehindAndUnmakeRestoresItsIndex) {
    // Black pawns in scan order: h4, c5, a7, b7, d7; c5 just stepped twice.
    Board& b = board_of_fen(0, "4k3/pp1p4/8/2pP4/7p/8/8/4K3 w - c6 0 1");
    ASSERT_EQ(b.en_passant_square, 0x96);
    ASSERT_EQ(b.list_index[0x86], 1);
    Board& before = board_slot(1);
    board_clone(before, b);
    Move m = move_parse("d5c6", b);
    ASSERT_TRUE(move_is_en_passant(m));
    UndoRecord u;
    move_make(b, m, u);
    EXPECT_EQ(b.square[0x86], EMPTY);
    EXPECT_EQ(b.square[0x96], WHITE_PAWN);
    EXPECT_EQ(b.capture_square, 0x86);
    EXPECT_EQ(u.captured_square, 0x86);
    EXPECT_EQ(u.captured_index, 1);
    EXPECT_EQ(b.pawn_count[BLACK], 4);
    EXPECT_EQ(board_diff_fresh(b), "");
    move_unmake(b, m, u);
    EXPECT_EQ(board_diff(b, before), "");
    // The pawn must return to index 1, not to the end of the list, or the board would differ from
    // the one before the move.
    EXPECT_EQ(b.pawn_list[BLACK][1], 0x86);

    // The same from Black's side: e4xd3 after d2-d4.
    Board& black = board_of_fen(0, "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1");
    board_clone(before, black);
    Move bm = move_parse("e4d3", black);
    move_make(black, bm, u);
    EXPECT_EQ(black.square[0x77], EMPTY);
    EXPECT_EQ(black.square[0x67], BLACK_PAWN);
    EXPECT_EQ(board_diff_fresh(black), "");
    move_unmake(black, bm, u);
    EXPECT_EQ(board_diff(black, before), "");
}

// Passing ends White's chance to take on d6, so the square and its part of the key must go while
// the pieces stay put.
TEST_F(Moves, NullMoveRoundTrip) {
    Board& b = board_of_fen(0, "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 3 2");
    ASSERT_EQ(b.en_passant_square, 0x97);
    Board& before = board_slot(1);
    board_clone(before, b);
    NullUndoRecord n;
    move_make_null(b, n);
    EXPECT_EQ(b.turn, BLACK);
    EXPECT_EQ(b.en_passant_square, 0);
    EXPECT_EQ(b.fifty_count, 0);
    EXPECT_EQ(b.capture_square, 0);
    EXPECT_EQ(b.moved_piece, 0);
    EXPECT_EQ(b.last_move, MOVE_NULL);
    // The position starts with a move count of 3 and three history entries before it, so the key
    // saved by the null move lands at index 3.
    EXPECT_EQ(b.history_size, 4);
    EXPECT_EQ(b.history[3], before.key);
    // Working the key out again shows that the side and the en passant file were both updated.
    EXPECT_EQ(b.key, board_key_full(b));
    move_unmake_null(b, n);
    EXPECT_EQ(board_diff(b, before), "");
}

}  // namespace
