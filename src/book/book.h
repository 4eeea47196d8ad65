// Opening book. The book itself comes later; until then no file is ever
// opened and no book move is ever returned.
#pragma once

#include "board/board.h"

void book_reset();
// Closes any open book, then opens `file` when `own_book` is set.
void book_reload(bool own_book, const char* file);
Move book_pick_move(Board& b);
