// The position: mailbox, piece lists, counters, incremental sums and keys.
// Plain data: copying it byte for byte gives an independent valid board.
#pragma once

#include "board/types.h"

constexpr int HISTORY_CAPACITY = 4096;
// The game part of the history (set-up fill plus the moves of the position
// command) stays at or below this size, so that a search from the reached
// position (heights below 256, one key per ply) still fits.
constexpr int HISTORY_GAME_LIMIT = HISTORY_CAPACITY - 512;
// Keys kept when a very long game is compacted; more than the 100 plies a
// repetition scan can reach back before the fifty-move rule decides alone.
constexpr int HISTORY_KEEP = 256;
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
// The piece-square sums from scratch, after the values have been rebuilt.
void board_pst_recompute(Board& b);
void board_clone(Board& dst, const Board& src);
// A repetition can only reach back over the current run of reversible plies,
// and only positions with the same side to move (every second ply) can match.
// Two plies back cannot be a real repetition (it needs two null moves), so the
// first candidate is four plies back.
inline bool board_is_repeated(const Board& b) {
    for (int k = 4; k <= b.fifty_count && k <= b.history_size; k += 2)
        if (b.history[b.history_size - k] == b.key) return true;
    return false;
}
// Drops the oldest keys when the game history is about to pass
// HISTORY_GAME_LIMIT, keeping the most recent HISTORY_KEEP; below the limit it
// does nothing. Called between the moves of a game, never inside a search.
void board_history_compact(Board& b);
// Debug check: every derived field equals what board_init_list would build
// from the squares, turn, castle flags and en-passant square.
bool board_is_consistent(const Board& b);

inline Square board_king(const Board& b, int colour) { return b.piece_list[colour][0]; }
