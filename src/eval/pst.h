// Piece-square tables, computed from short profiles and the option weights.
#pragma once

#include "board/types.h"

extern int16_t pst[PIECE_INDEX_COUNT][64][2];

// Reads "Piece Square Activity", "King Safety" and "Pawn Structure".
void pst_build();
inline int pst_value(int piece_index, int index64, int stage) { return pst[piece_index][index64][stage]; }
