// STUB: replaced by the full evaluation (passed pawns).
// Until then the term adds nothing.
#include "eval/passed.h"

void eval_passed_pawns(const Board&, const PawnEntry&, int&, int&) {}
