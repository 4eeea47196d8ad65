// The opening book is not built yet: no file is opened and no move is
// returned, so every search is a real search.
#include "book/book.h"

void book_reset() {}
void book_reload(bool, const char*) {}
Move book_pick_move(Board&) { return MOVE_NONE; }
