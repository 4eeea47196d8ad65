// Passed pawns: scored on every full evaluation because their worth depends
// on the kings and pieces.
#pragma once

#include "board/board.h"

struct PawnEntry;

// Adds the weighted White-minus-Black passed-pawn score.
void eval_passed_pawns(const Board& b, const PawnEntry& pe, int& opening, int& endgame);
