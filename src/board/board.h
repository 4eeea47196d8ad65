// The position: mailbox, piece lists, counters, incremental sums and keys.
// Plain data: copying it byte for byte gives an independent valid board.
#pragma once

#include "board/types.h"

constexpr int HISTORY_CAPACITY = 4096;
constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct Board {
    int square[256];
    int list_index[256];
    int piece_list[2][32];
    int piece_count[2];
    int pawn_list[2][16];
    int pawn_count[2];
    int total_count;
    int index_count[16];
    int pawn_files[2][16];
    int turn;
    int castle_flags;
    int en_passant_square;
    int fifty_count;
    int history_size;
    int capture_square;
    int moved_piece;
    int pst_opening;
    int pst_endgame;
    uint64_t key;
    uint64_t pawn_key;
    uint64_t material_key;
    uint64_t history[HISTORY_CAPACITY];
};

void board_from_fen(Board& b, const char* fen);
void board_init_list(Board& b);
void board_clone(Board& dst, const Board& src);
bool board_is_repeated(const Board& b);

inline Square board_king(const Board& b, int colour) { return b.piece_list[colour][0]; }
