// Zobrist-style keys in the layout of the opening-book format.
#pragma once

#include "board/types.h"

struct Board;

constexpr int KEY_CASTLE_BASE = 768;
constexpr int KEY_EN_PASSANT_BASE = 772;
constexpr int KEY_SIDE = 780;

extern const uint64_t key_random[781];
extern uint64_t castle_key[16];

// Built right after tables_init().
void keys_init();

// Key of piece p (a piece code) on mailbox square sq.
uint64_t key_piece(Piece p, Square sq);
// Key of the en-passant file of mailbox square sq.
uint64_t key_en_passant(Square sq);
// Material-key entry of the n-th piece (n from 0) of PieceIndex t.
inline uint64_t key_material(int t, int n) { return key_random[16 * t + n]; }

uint64_t board_key_full(const Board& b);
uint64_t board_pawn_key_full(const Board& b);
uint64_t board_material_key_full(const Board& b);
