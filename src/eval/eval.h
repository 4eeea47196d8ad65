// Static evaluation of a position.
#pragma once

#include "board/board.h"

struct MaterialEntry;
struct PawnEntry;

// Score for the side to move within -29744..+29744.
int eval_position(const Board& b, int alpha, int beta, int thread);
// Reads the evaluation options and builds the option-dependent tables.
void eval_setup();
// The option recomputation run after every setoption and by the one-time set-up.
void eval_recompute_settings();

// Percent option value to a factor in 1/256 units (100 % = 256).
inline int eval_weight(int percent) { return (percent * 256 + 50) / 100; }
