// Piece-square tables, computed from short profiles and the option weights.
#pragma once

#include "board/psq.h"

// Reads "Piece Square Activity", "King Safety" and "Pawn Structure".
void pst_build();
