// Endgame draw recognition: the evaluation's draw scaling and the search's
// draw recogniser.
#pragma once

#include "board/board.h"
#include "eval/material.h"

struct PawnEntry;

// mul starts at 16 for both colours and may only be lowered.
void eval_draw_scale(const Board& b, const MaterialEntry& me, const PawnEntry& pe, int mul[2]);
// Through the thread's material table, whose entry names the ending.
bool draw_recognised(const Board& b, MaterialTable& material);
