// Static read-only tables of the mailbox geometry, built once by tables_init().
#pragma once

#include <cassert>

#include "board/types.h"

// "delta" = target square minus origin square (-119..+119), stored at delta + 119.
constexpr int DELTA_OFFSET = 119;
constexpr int DELTA_SIZE = 239;

// The tables are built by tables_init() in this storage and read by everyone
// through the read-only names below, which bind to it at compile time.
namespace tables_storage {
extern int index_to_square[64];
extern int square_to_index[256];
extern uint8_t square_is_promotion[256];
extern int piece_to_index[256];
extern int piece_kind_of[256];
extern int zone_kind_of[256];
extern int piece_value[256];
extern const int* piece_steps[256];
extern int delta_ray_step_table[DELTA_SIZE];
extern int delta_step_table[DELTA_SIZE];
extern int delta_attackers_table[DELTA_SIZE];
extern int step_slider_flags_table[35];
extern int king_distance_table[DELTA_SIZE];
extern int castle_keep[256];
extern int line_bit[16];
extern int rows_below[16];
extern int rows_upto[16];
extern int rows_above[16];
extern int rows_from[16];
extern int rows_next2[16];
extern int rows_next3[16];
extern int fileset_lowest[256];
extern int fileset_highest[256];
extern int fileset_count[256];
extern int fileset_mirror[256];
}  // namespace tables_storage

inline constexpr const int (&index_to_square)[64] = tables_storage::index_to_square;
inline constexpr const int (&square_to_index)[256] = tables_storage::square_to_index;
inline constexpr const uint8_t (&square_is_promotion)[256] = tables_storage::square_is_promotion;
inline constexpr const int (&piece_to_index)[256] = tables_storage::piece_to_index;
inline constexpr const int (&piece_kind_of)[256] = tables_storage::piece_kind_of;
inline constexpr const int (&zone_kind_of)[256] = tables_storage::zone_kind_of;
constexpr int ZONE_KNIGHT = 0, ZONE_BISHOP = 1, ZONE_ROOK = 2, ZONE_QUEEN = 3;  // zone_kind_of's kinds
inline constexpr const int (&piece_value)[256] = tables_storage::piece_value;
inline constexpr const int* const (&piece_steps)[256] = tables_storage::piece_steps;
extern const int pawn_step[2];
extern const int pawn_of[2];
extern const int rank_flip[2];
extern const int promotion_flag[4];
inline constexpr const int (&delta_ray_step_table)[DELTA_SIZE] = tables_storage::delta_ray_step_table;
inline constexpr const int (&delta_step_table)[DELTA_SIZE] = tables_storage::delta_step_table;
inline constexpr const int (&delta_attackers_table)[DELTA_SIZE] = tables_storage::delta_attackers_table;
inline constexpr const int (&step_slider_flags_table)[35] = tables_storage::step_slider_flags_table;
inline constexpr const int (&king_distance_table)[DELTA_SIZE] = tables_storage::king_distance_table;
inline constexpr const int (&castle_keep)[256] = tables_storage::castle_keep;

extern const int knight_steps[9];
extern const int bishop_steps[5];
extern const int rook_steps[5];
extern const int queen_steps[9];
extern const int king_steps[9];

// Sets of lines in 8 bits, bit 0 for the a-file or the first row: a file
// set (a colour's passed files), or a rank set (the rows of a colour's pawns
// on one file, board.pawn_files, counted from that colour's side). Indexed by
// a mailbox file or row 4..11 (other entries 0). A file's bit in a file set
// and a row's bit in a rank set are one table.
inline constexpr const int (&file_bit)[16] = tables_storage::line_bit;
inline constexpr const int (&row_bit)[16] = tables_storage::line_bit;
// Rank sets relative to a row.
inline constexpr const int (&rows_below)[16] = tables_storage::rows_below;
inline constexpr const int (&rows_upto)[16] = tables_storage::rows_upto;
inline constexpr const int (&rows_above)[16] = tables_storage::rows_above;
inline constexpr const int (&rows_from)[16] = tables_storage::rows_from;
inline constexpr const int (&rows_next2)[16] = tables_storage::rows_next2;
inline constexpr const int (&rows_next3)[16] = tables_storage::rows_next3;
// Indexed by an 8-bit set.
inline constexpr const int (&fileset_lowest)[256] = tables_storage::fileset_lowest;
inline constexpr const int (&fileset_highest)[256] = tables_storage::fileset_highest;
inline constexpr const int (&fileset_count)[256] = tables_storage::fileset_count;
inline constexpr const int (&fileset_mirror)[256] = tables_storage::fileset_mirror;

void tables_init();

// Files and rows by name, as square_file and square_row give them.
constexpr int FILE_A = 4, FILE_B = 5, FILE_C = 6, FILE_D = 7, FILE_E = 8, FILE_F = 9, FILE_G = 10, FILE_H = 11;
constexpr int ROW_1 = 4, ROW_2 = 5, ROW_3 = 6, ROW_4 = 7, ROW_5 = 8, ROW_6 = 9, ROW_7 = 10, ROW_8 = 11;

// Squares by name.
enum : Square {
    A1 = 0x44, B1, C1, D1, E1, F1, G1, H1,
    A2 = 0x54, B2, C2, D2, E2, F2, G2, H2,
    A3 = 0x64, B3, C3, D3, E3, F3, G3, H3,
    A4 = 0x74, B4, C4, D4, E4, F4, G4, H4,
    A5 = 0x84, B5, C5, D5, E5, F5, G5, H5,
    A6 = 0x94, B6, C6, D6, E6, F6, G6, H6,
    A7 = 0xA4, B7, C7, D7, E7, F7, G7, H7,
    A8 = 0xB4, B8, C8, D8, E8, F8, G8, H8,
};

// sq ^ MIRROR_ROWS is the square reflected across the middle of the board
// (a1 to a8), sq ^ MIRROR_FILES across its middle file (a1 to h1).
constexpr int MIRROR_ROWS = 0xF0, MIRROR_FILES = 0x0F;

inline Square square_at(int file, int row) { return (row << 4) | file; }
constexpr int square_file(Square sq) { return sq & 15; }
constexpr int square_row(Square sq) { return sq >> 4; }
inline bool square_is_on_board(Square sq) { return ((sq - A1) & ~0x77) == 0; }
inline int square_shade(Square sq) { return (sq ^ (sq >> 4)) & 1; }
inline int file_from_letter(char c) { return c - 'a' + FILE_A; }
inline int row_from_digit(char c) { return c - '1' + ROW_1; }
inline char file_letter(int f) { return static_cast<char>(f - FILE_A + 'a'); }
inline char row_digit(int r) { return static_cast<char>(r - ROW_1 + '1'); }

// Rows seen from `colour`'s side: its pieces start on ROW_1 and its pawns
// promote on ROW_8, so one rule serves both colours.
inline int relative_row(int colour, Square sq) { return square_row(sq) ^ rank_flip[colour]; }
inline Square relative_square(int colour, int file, int row) { return square_at(file, row ^ rank_flip[colour]); }
// The pawn that `side` takes en passant onto `to` stands just behind it.
inline Square en_passant_victim(int side, Square to) { return to - pawn_step[side]; }

// Debug builds check every lookup: a difference of two board squares, a
// step between neighbours, two squares on the board.
inline bool delta_in_range(int delta) { return delta >= -DELTA_OFFSET && delta <= DELTA_OFFSET; }
inline int delta_ray_step(int delta) {
    assert(delta_in_range(delta));
    return delta_ray_step_table[delta + DELTA_OFFSET];
}
inline int delta_step(int delta) {
    assert(delta_in_range(delta));
    return delta_step_table[delta + DELTA_OFFSET];
}
inline int delta_attackers(int delta) {
    assert(delta_in_range(delta));
    return delta_attackers_table[delta + DELTA_OFFSET];
}
inline int step_slider_flags(int step) {
    assert(step >= -17 && step <= 17);
    return step_slider_flags_table[step + 17];
}
inline int king_distance(Square a, Square b) {
    assert(square_is_on_board(a) && square_is_on_board(b));
    return king_distance_table[a - b + DELTA_OFFSET];
}

inline constexpr int piece_side(Piece p) { return (p & 3) - 1; }
// The colour bit of `side`'s pieces, the inverse of piece_side.
constexpr int side_flag(int side) { return PIECE_FLAG_WHITE << side; }
inline bool piece_is_pawn(Piece p) { return (p & 12) != 0; }
inline bool piece_has_side(Piece p, int c) { return (p & (c + 1)) != 0; }
