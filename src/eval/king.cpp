// STUB: replaced by the full evaluation (king safety).
// Until then the term adds nothing.
#include "eval/king.h"

void eval_king_safety(const Board&, const MaterialEntry&, int&, int&) {}
