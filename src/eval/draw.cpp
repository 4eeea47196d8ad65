// STUB: replaced by the full evaluation (endgame draw recognition).
// Until then no position is scaled towards a draw and none is recognised.
#include "eval/draw.h"

void eval_draw_scale(const Board&, const MaterialEntry&, const PawnEntry&, int*) {}

bool draw_recognised(const Board&, int) { return false; }
