// STUB: replaced by the evaluation module.
#include "eval/pawn.h"
void pawn_setup() {}
void pawn_allocate() {}
