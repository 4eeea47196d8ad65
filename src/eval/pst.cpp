// STUB: replaced by the board module.
#include "eval/pst.h"
int16_t pst[PIECE_INDEX_COUNT][64][2];
void pst_build() {}
