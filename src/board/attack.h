// Attack, check, pin and legality tests on the mailbox.
#pragma once

#include "board/board.h"

struct CheckerSet {
    int count;
    int square[3];
    int step[3];
};

bool square_attacked_by(const Board& b, Square to, int colour);
bool board_in_check(const Board& b);
bool square_is_pinned(const Board& b, Square sq, int colour);
void checkers_compute(const Board& b, CheckerSet& checkers);
// Legality of a pseudo-legal move; requires the side to move not to be in check.
// Takes a mutable board because en passant is tested by making the move.
bool move_is_pseudo_legal_safe(Move m, Board& b);
bool move_gives_check(Move m, Board& b);
bool board_is_checkmate(Board& b);
bool king_is_cornered(const Board& b, int colour);
