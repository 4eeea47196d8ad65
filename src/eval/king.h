// King safety: shelter, pawn storm and attackers near an exposed king.
// Filled in with the full evaluation.
#pragma once

#include "board/board.h"

struct MaterialEntry;

// Adds the weighted White-minus-Black king term to the opening score.
void eval_king_safety(const Board& b, const MaterialEntry& me, int& opening, int& endgame);
