// Debian's fathom as the oracle of the Syzygy answers: random legal
// positions of a table's material, fathom's verdict on them, and its moves
// read back.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "board/board.h"

namespace egbblib {

struct OracleVerdict {
    std::string wdl;  // "Win", "CursedWin", "Draw", "BlessedLoss" or "Loss"
    std::vector<std::string> winning, drawing, losing;  // fathom's texts of the moves, no check marks
};

// fathom's verdict on `fen` with the tables in `folders` (':'-separated);
// false when it gives none (an illegal position, or a table it needs is
// missing).
bool oracle_verdict(const std::string& folders, const std::string& fen, OracleVerdict& verdict);

// A FEN of the men of `material` ("KRPvKB": White's before the v) on random
// squares, the colours swapped at random, either side to move; no pawn on
// the first or last rank and no kings side by side. It may still leave the
// side not to move in check, which fathom refuses.
std::string oracle_random_fen(const std::string& material, std::mt19937& rng);

// Whether fathom's text of a move names `m`. fathom writes algebraic
// notation but marks ambiguous moves its own way (N1b3, Nc4e3), so the text
// is read for its piece, target square, promotion and whatever hints of the
// origin it gives.
bool oracle_names(const std::string& text, const Board& b, Move m);
// Our standard form of the move, for messages.
std::string oracle_move_text(Move m);

}  // namespace egbblib
