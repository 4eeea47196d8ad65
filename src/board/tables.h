// Static read-only tables of the mailbox geometry, built once by tables_init().
#pragma once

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
extern int king_zone_count[4][DELTA_SIZE];
extern int king_zone_steps[4][DELTA_SIZE][4];
extern int file_bit[16];
extern int files_below[16];
extern int files_upto[16];
extern int files_above[16];
extern int files_from[16];
extern int files_next1[16];
extern int files_next2[16];
extern int files_next3[16];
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
inline constexpr const int (&king_zone_count)[4][DELTA_SIZE] = tables_storage::king_zone_count;
inline constexpr const int (&king_zone_steps)[4][DELTA_SIZE][4] = tables_storage::king_zone_steps;

extern const int knight_steps[9];
extern const int bishop_steps[5];
extern const int rook_steps[5];
extern const int queen_steps[9];
extern const int king_steps[9];

// File-set tables, indexed by a mailbox file or row 4..11 (other entries 0).
inline constexpr const int (&file_bit)[16] = tables_storage::file_bit;
inline constexpr const int (&files_below)[16] = tables_storage::files_below;
inline constexpr const int (&files_upto)[16] = tables_storage::files_upto;
inline constexpr const int (&files_above)[16] = tables_storage::files_above;
inline constexpr const int (&files_from)[16] = tables_storage::files_from;
inline constexpr const int (&files_next1)[16] = tables_storage::files_next1;
inline constexpr const int (&files_next2)[16] = tables_storage::files_next2;
inline constexpr const int (&files_next3)[16] = tables_storage::files_next3;
// Indexed by an 8-bit set.
inline constexpr const int (&fileset_lowest)[256] = tables_storage::fileset_lowest;
inline constexpr const int (&fileset_highest)[256] = tables_storage::fileset_highest;
inline constexpr const int (&fileset_count)[256] = tables_storage::fileset_count;
inline constexpr const int (&fileset_mirror)[256] = tables_storage::fileset_mirror;

void tables_init();

inline int delta_ray_step(int delta) { return delta_ray_step_table[delta + DELTA_OFFSET]; }
inline int delta_step(int delta) { return delta_step_table[delta + DELTA_OFFSET]; }
inline int delta_attackers(int delta) { return delta_attackers_table[delta + DELTA_OFFSET]; }
inline int step_slider_flags(int step) { return step_slider_flags_table[step + 17]; }
inline int king_distance(Square a, Square b) { return king_distance_table[a - b + DELTA_OFFSET]; }

inline Square square_at(int file, int row) { return (row << 4) | file; }
inline int square_file(Square sq) { return sq & 15; }
inline int square_row(Square sq) { return sq >> 4; }
inline bool square_is_on_board(Square sq) { return ((sq - 0x44) & ~0x77) == 0; }
inline int square_shade(Square sq) { return (sq ^ (sq >> 4)) & 1; }
inline int file_from_letter(char c) { return c - 'a' + 4; }
inline int row_from_digit(char c) { return c - '1' + 4; }
inline char file_letter(int f) { return static_cast<char>(f - 4 + 'a'); }
inline char row_digit(int r) { return static_cast<char>(r - 4 + '1'); }

inline int piece_side(Piece p) { return (p & 3) - 1; }
inline bool piece_is_pawn(Piece p) { return (p & 12) != 0; }
inline bool piece_has_side(Piece p, int c) { return (p & (c + 1)) != 0; }
