// Opening book. The book itself comes later; until then no file is ever
// opened and no book move is ever returned.
#pragma once

#include "board/board.h"

void book_reset();
void book_reload();
Move book_pick_move(Board& b);
