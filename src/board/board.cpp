// STUB: replaced by the board module.
#include "board/board.h"
void board_from_fen(Board&, const char*) {}
