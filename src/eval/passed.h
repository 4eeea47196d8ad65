// Passed pawns: scored on every full evaluation because their worth depends
// on the kings and pieces.
#pragma once

#include "board/board.h"
#include "eval/score.h"

struct PawnEntry;

// The weighted White-minus-Black passed-pawn score.
Score eval_passed_pawns(const Board& b, const PawnEntry& pe);
