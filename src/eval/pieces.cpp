// STUB: replaced by the full evaluation (piece patterns and activity).
// Until then both terms add nothing.
#include "eval/pieces.h"

void eval_trapped_pieces(const Board&, int&, int&) {}

void eval_piece_terms(const Board&, const MaterialEntry&, const PawnEntry&, int&, int&) {}
