// Board set-up: the FEN reader, the builder of every derived field and the
// legal-position checks, copying, history compaction and the debug
// consistency check.
#pragma once

#include <cstddef>

#include "board/position.h"

// The game part of the history (set-up fill plus the moves of the position
// command) stays at or below this size, so that a search from the reached
// position (heights below 256, one key per ply) still fits.
constexpr int HISTORY_GAME_LIMIT = HISTORY_CAPACITY - 512;
// Keys kept when a very long game is compacted; more than the 100 plies a
// repetition scan can reach back before the fifty-move rule decides alone.
constexpr int HISTORY_KEEP = 256;

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

enum FenStatus { FEN_OK, FEN_BAD, FEN_ILLEGAL };

// What reading a FEN found. The board holds a position only after FEN_OK.
struct FenResult {
    FenStatus status;
    int pos;            // FEN_BAD: the character position of the fault
    bool many_bishops;  // FEN_OK with ten or more white bishops, a warning
};

// A text from outside: the fault is returned, for the caller to report.
// With chess960 the castling field names the rooks (Shredder-FEN or
// X-FEN) and must match the board; otherwise it is read as KQkq, where a
// letter without its king and rook at home is dropped.
FenResult board_read_fen(Board& b, const char* fen, bool chess960 = false);
// The text of a fault, without a line end ("" for FEN_OK).
void board_fen_message(const FenResult& r, char* text, size_t size);
// A text the program itself supplies: a fault is fatal.
void board_from_fen(Board& b, const char* fen, bool chess960 = false);
// Builds every derived field from the squares; an illegal position is fatal.
void board_init_list(Board& b);
// The piece-square sums from scratch, after the values have been rebuilt.
void board_pst_recompute(Board& b);
void board_clone(Board& dst, const Board& src);
// Drops the oldest keys when the game history is about to pass
// HISTORY_GAME_LIMIT, keeping the most recent HISTORY_KEEP; below the limit it
// does nothing. Called between the moves of a game, never inside a search.
void board_history_compact(Board& b);
// Debug check: every derived field equals what board_init_list would build
// from the squares, turn, castle flags and en-passant square.
bool board_is_consistent(const Board& b);

