// Static tables: square numbering and names, piece tables, deltas, king
// distance, castling masks and file sets.
#include <algorithm>

#include "board/board_test_util.h"

namespace {

class Tables : public ::testing::Test {
  protected:
    // This runs before each test of the fixture, so any of them can also be run alone.
    void SetUp() override { board_test_init(); }
};

TEST_F(Tables, SquareNumbering) {
    // A square is 16 * row + file, with both running from 4 to 11. So a1 is 0x44 and h8 is 0xBB,
    // and a margin of off-board codes surrounds the board.
    EXPECT_EQ(index_to_square[0], 0x44);
    EXPECT_EQ(index_to_square[7], 0x4B);
    EXPECT_EQ(index_to_square[56], 0xB4);
    EXPECT_EQ(index_to_square[63], 0xBB);
    // The first four are direct neighbours of the board: left of a1, right of h1, below a1 and
    // above a8. The last two are the ends of the 256-entry table.
    for (Square off : {0x43, 0x4C, 0x34, 0xC4, 0x00, 0xFF}) {
        EXPECT_EQ(square_to_index[off], -1) << off;
        EXPECT_FALSE(square_is_on_board(off)) << off;
    }
    for (int i = 0; i < 64; i++) {
        Square sq = index_to_square[i];
        EXPECT_EQ(square_to_index[sq], i);
        EXPECT_TRUE(square_is_on_board(sq));
        // Both outer ranks count for both colours, since a pawn can only ever reach the far one.
        EXPECT_EQ(square_is_promotion[sq], (i < 8 || i >= 56) ? 1 : 0) << i;
        EXPECT_EQ(square_shade(sq), ((i >> 3) + (i & 7)) % 2 == 0 ? 0 : 1) << i;
    }
    // The loop above visits only board squares. Counting all 256 entries also shows that no
    // off-board code was given an index.
    int on_board = 0;
    for (int sq = 0; sq < 256; sq++) on_board += square_to_index[sq] >= 0;
    EXPECT_EQ(on_board, 64);
    EXPECT_EQ(square_at(file_from_letter('e'), row_from_digit('1')), 0x48);
    EXPECT_EQ(file_letter(11), 'h');
    EXPECT_EQ(row_digit(11), '8');
}

TEST_F(Tables, NamedSquaresAndRelativeRows) {
    // Both ends of every rank: a name left out or doubled shifts the rest of its rank.
    const Square a_file[8] = {A1, A2, A3, A4, A5, A6, A7, A8};
    const Square h_file[8] = {H1, H2, H3, H4, H5, H6, H7, H8};
    for (int r = 0; r < 8; r++) {
        EXPECT_EQ(a_file[r], index_to_square[8 * r]) << r;
        EXPECT_EQ(h_file[r], index_to_square[8 * r + 7]) << r;
        EXPECT_EQ(square_row(a_file[r]), ROW_1 + r);
    }
    EXPECT_EQ(square_file(E4), FILE_E);
    EXPECT_EQ(square_at(FILE_H, ROW_8), H8);
    // Each side counts its rows from its own back rank.
    EXPECT_EQ(relative_row(WHITE, E2), ROW_2);
    // Black's view mirrors the row to 15 - row: e7 is on row 10, which becomes 5, the value of
    // ROW_2.
    EXPECT_EQ(relative_row(BLACK, E7), ROW_2);
    EXPECT_EQ(relative_row(BLACK, A1), ROW_8);
    EXPECT_EQ(relative_square(WHITE, FILE_C, ROW_7), C7);
    EXPECT_EQ(relative_square(BLACK, FILE_C, ROW_7), C2);
    // Flipping all four bits of a coordinate turns x into 15 - x, which maps 4..11 onto itself. B2
    // is 0x55, so flipping its row gives 0xA5, B7, and flipping its file gives 0x5A, G2.
    EXPECT_EQ(B2 ^ MIRROR_ROWS, B7);
    EXPECT_EQ(B2 ^ MIRROR_FILES, G2);
}

TEST_F(Tables, PieceTables) {
    // The order is that of the piece index, 2 * kind + side, so below t >> 1 is the kind and t & 1
    // the side.
    const Piece codes[12] = {WHITE_PAWN,  BLACK_PAWN,  WHITE_KNIGHT, BLACK_KNIGHT, WHITE_BISHOP, BLACK_BISHOP,
                             WHITE_ROOK,  BLACK_ROOK,  WHITE_QUEEN,  BLACK_QUEEN,  WHITE_KING,   BLACK_KING};
    const int values[6] = {100, 325, 325, 500, 1000, 10000};
    for (int t = 0; t < 12; t++) {
        Piece p = codes[t];
        EXPECT_EQ(piece_to_index[p], t);
        EXPECT_EQ(piece_kind_of[p], t >> 1);
        EXPECT_EQ(piece_value[p], values[t >> 1]);
        EXPECT_EQ(piece_side(p), t & 1);
        EXPECT_EQ(PIECE_LETTERS[t], "PpNnBbRrQqKk"[t]);
        // Knight, bishop, rook and queen get 0 to 3; pawns and kings have no zone kind. The black
        // queen, t = 9, gives 4 - 1 = 3.
        EXPECT_EQ(zone_kind_of[p], (t >= 2 && t < 10) ? (t >> 1) - 1 : -1) << t;
        EXPECT_EQ(piece_steps[p] == nullptr, t < 2) << t;
    }
    EXPECT_EQ(piece_steps[WHITE_QUEEN], queen_steps);
    EXPECT_EQ(piece_steps[BLACK_KING], king_steps);
    EXPECT_EQ(piece_to_index[EMPTY], -1);
    EXPECT_EQ(piece_to_index[EDGE], -1);
    EXPECT_EQ(piece_value[EMPTY], 0);
    EXPECT_EQ(piece_value[EDGE], 0);
    // Code 3 is no piece, and unlike EMPTY and EDGE it is marked with -1 instead of 0.
    EXPECT_EQ(piece_value[3], -1);
    EXPECT_EQ(piece_kind_of[EDGE], -1);
    EXPECT_FALSE(piece_has_side(EDGE, WHITE));
    EXPECT_FALSE(piece_has_side(EDGE, BLACK));
    // The promotion flag carries no colour, so the side's flag has to be added to get a piece
    // code.
    EXPECT_EQ(promotion_flag[3] | PIECE_FLAG_WHITE, WHITE_QUEEN);
    EXPECT_EQ(promotion_flag[0] | PIECE_FLAG_BLACK, BLACK_KNIGHT);
}

TEST_F(Tables, DeltaTables) {
    // A delta is target minus attacker. 15 is one row up and one file left, a white pawn's
    // capture; -17 is one row down and one file left, a black pawn's.
    EXPECT_TRUE(delta_attackers(15) & PIECE_FLAG_WHITE_PAWN);
    EXPECT_FALSE(delta_attackers(15) & PIECE_FLAG_BLACK_PAWN);
    EXPECT_TRUE(delta_attackers(-17) & PIECE_FLAG_BLACK_PAWN);
    // No pawn flag here: a pawn moves straight ahead but does not attack there. At two rows, 32,
    // the king drops out too.
    EXPECT_EQ(delta_attackers(16), PIECE_FLAG_ROOK | PIECE_FLAG_KING);
    EXPECT_EQ(delta_attackers(32), PIECE_FLAG_ROOK);
    EXPECT_EQ(delta_attackers(17), PIECE_FLAG_BISHOP | PIECE_FLAG_KING | PIECE_FLAG_WHITE_PAWN);
    EXPECT_EQ(delta_attackers(33), PIECE_FLAG_KNIGHT);
    EXPECT_EQ(delta_attackers(0), 0);
    EXPECT_EQ(delta_attackers(18), PIECE_FLAG_KNIGHT);
    // Three rows and one file apart is neither a line nor a knight jump, so nothing can attack
    // across it.
    EXPECT_EQ(delta_attackers(3 * 16 + 1), 0);
    // A queen matches a line through either slider bit.
    EXPECT_TRUE(delta_attackers(7 * 17) & WHITE_QUEEN);
    EXPECT_TRUE(delta_attackers(-7) & WHITE_QUEEN);
    EXPECT_EQ(delta_attackers(8), 0);  // beyond the board's width

    // Seven steps of 15 reduce to the single step 15. A knight jump has no squares between its
    // ends, so its ray step is 0, while delta_step returns the jump itself.
    EXPECT_EQ(delta_ray_step(7 * 15), 15);
    EXPECT_EQ(delta_ray_step(-48), -16);
    EXPECT_EQ(delta_ray_step(33), 0);
    EXPECT_EQ(delta_step(33), 33);
    EXPECT_EQ(delta_step(-31), -31);
    EXPECT_EQ(delta_step(-5), -1);

    for (int s : {-17, -15, 15, 17}) EXPECT_EQ(step_slider_flags(s), PIECE_FLAG_BISHOP) << s;
    for (int s : {-16, -1, 1, 16}) EXPECT_EQ(step_slider_flags(s), PIECE_FLAG_ROOK) << s;
    for (int s : {0, 2, 14, -14}) EXPECT_EQ(step_slider_flags(s), 0) << s;
}

TEST_F(Tables, KingDistance) {
    EXPECT_EQ(king_distance(0xBB, 0x44), 7);  // a1-h8
    EXPECT_EQ(king_distance(0x65, 0x44), 2);  // a1-b3
    EXPECT_EQ(king_distance(0x44, 0x44), 0);
    EXPECT_EQ(king_distance(0x4B, 0xB4), 7);  // h1-a8
    for (int i = 0; i < 64; i++)
        for (int j = 0; j < 64; j++) {
            // The reference is the larger of the rank and file differences, worked out from the
            // 0..63 indices and so independent of the delta table.
            int expected = std::max(std::abs((i >> 3) - (j >> 3)), std::abs((i & 7) - (j & 7)));
            ASSERT_EQ(king_distance(index_to_square[i], index_to_square[j]), expected) << i << " " << j;
        }
    EXPECT_EQ(king_distance_table[8 + DELTA_OFFSET], -1);  // no board pair is 8 files apart
}

TEST_F(Tables, CastleKeep) {
    // A mask keeps the rights whose bits are set: e1 has 12 = 15 - 3 and drops both white rights,
    // while h1 has 14 and drops only bit 0. Squares that are no king or rook home keep all 15.
    const struct {
        Square sq;
        int keep;
    } cases[] = {{0x44, 13}, {0x48, 12}, {0x4B, 14}, {0xB4, 7}, {0xB8, 3}, {0xBB, 11}, {0x45, 15}, {0x00, 15}};
    for (const auto& c : cases) EXPECT_EQ(castle_keep[c.sq], c.keep) << c.sq;
    // The king leaving e1 clears both white rights; a capture on h8 clears
    // Black's short right.
    EXPECT_EQ(15 & castle_keep[0x48] & castle_keep[0x58], CASTLE_BLACK_SHORT | CASTLE_BLACK_LONG);
    // The masks of both the from and the to square are applied: b2 keeps everything and h8 removes
    // bit 2, leaving 11.
    EXPECT_EQ(15 & castle_keep[0x55] & castle_keep[0xBB], 15 & ~CASTLE_BLACK_SHORT);
}

TEST_F(Tables, FileSets) {
    // Bit n stands for file n + 4. The empty set gives crossed ends, lowest 11 and highest 4, so
    // code that reads them must allow for lowest > highest.
    EXPECT_EQ(fileset_lowest[0], 11);
    EXPECT_EQ(fileset_highest[0], 4);
    EXPECT_EQ(fileset_count[0], 0);
    EXPECT_EQ(fileset_lowest[0x90], 8);   // bits 4 and 7: indices 8 and 11
    EXPECT_EQ(fileset_highest[0x90], 11);
    EXPECT_EQ(fileset_count[0xFF], 8);
    // Mirroring sends bit n to bit 7 - n, so bits 1 and 2 of 0x06 become bits 6 and 5, 0x60.
    EXPECT_EQ(fileset_mirror[0x01], 0x80);
    EXPECT_EQ(fileset_mirror[0x06], 0x60);
    for (int b = 0; b < 256; b++) EXPECT_EQ(fileset_mirror[fileset_mirror[b]], b);

    EXPECT_EQ(file_bit[4], 0x01);
    EXPECT_EQ(file_bit[11], 0x80);
    // Row sets use the same bit numbering. For row 7, below is rows 4 to 6, bits 0 to 2, and upto
    // adds bit 3; above and from are their complements.
    EXPECT_EQ(rows_below[4], 0);
    EXPECT_EQ(rows_below[7], 0x07);
    EXPECT_EQ(rows_upto[7], 0x0F);
    EXPECT_EQ(rows_above[7], 0xF0);
    EXPECT_EQ(rows_from[7], 0xF8);
    // Rows past the edge are dropped: the two rows after 10 are 11 and 12, and only 11 has a bit.
    EXPECT_EQ(rows_next2[10], 0x80);
    EXPECT_EQ(rows_next3[4], 0x0E);
    EXPECT_EQ(rows_next3[9], 0xC0);
    // Each table must also be zero outside 4..11, at both the nearest and the farthest offsets.
    // The OR is zero only if every term is.
    for (int off : {0, 3, 12, 15}) {
        EXPECT_EQ(file_bit[off] | rows_below[off] | rows_upto[off] | rows_above[off] | rows_from[off] |
                      rows_next2[off] | rows_next3[off],
                  0)
            << off;
    }
}

}  // namespace
