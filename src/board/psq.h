// The piece-square values whose sums the board keeps up to date on every
// move. The board only reads them; the evaluation builds them from its
// weights (and the game board's sums must then be recomputed).
#pragma once

#include <cstdint>

#include "board/types.h"

extern int16_t pst[PIECE_INDEX_COUNT][64][2];

inline int pst_value(int piece_index, int index64, int stage) { return pst[piece_index][index64][stage]; }
