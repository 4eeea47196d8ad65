// Zobrist-style keys in the layout of the opening-book format.
#pragma once

#include "board/tables.h"
#include "board/types.h"

struct Board;

constexpr int KEY_CASTLE_BASE = 768;
constexpr int KEY_EN_PASSANT_BASE = 772;
constexpr int KEY_SIDE = 780;

extern const uint64_t key_random[781];
namespace keys_storage {
extern uint64_t castle_key[16];
}  // namespace keys_storage
// Read-only to everyone; keys_init() builds the storage.
inline constexpr const uint64_t (&castle_key)[16] = keys_storage::castle_key;

// Built right after tables_init().
void keys_init();

// Key of piece p (a piece code) on mailbox square sq. The book format numbers
// black pieces before white ones, hence the colour swap of the PieceIndex.
inline uint64_t key_piece(Piece p, Square sq) {
    return key_random[64 * (piece_to_index[p] ^ 1) + square_to_index[sq]];
}
// Key of the en-passant file of mailbox square sq.
inline uint64_t key_en_passant(Square sq) { return key_random[KEY_EN_PASSANT_BASE + square_file(sq) - FILE_A]; }
// Material-key entry of the n-th piece (n from 0) of PieceIndex t.
inline uint64_t key_material(int t, int n) { return key_random[16 * t + n]; }

uint64_t board_key_full(const Board& b);
uint64_t board_pawn_key_full(const Board& b);
uint64_t board_material_key_full(const Board& b);
