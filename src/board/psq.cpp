/*
 * Defines the shared piece-square array, zero until values are written.
 */
#include "board/psq.h"

int16_t pst[PIECE_INDEX_COUNT][64][2];
