// Piece-square tables, computed from short profiles and the option weights.
#pragma once

#include "board/psq.h"

// Factors in 1/256 units: "Piece Square Activity" for the pieces, "King
// Safety" for the king, "Pawn Structure" for the pawns. Boards made before
// a rebuild hold stale sums until board_pst_recompute.
void pst_build(int activity, int safety, int pawns);
