// The "position" command and the move text a GUI sends.
#pragma once

#include "board/types.h"

struct Board;

// A move of the position `b` from a GUI's word ("e2e4", "e7e8q", "a7a8Q");
// MOVE_NONE for a word that is no move. Whether the move is legal is not
// checked.
Move uci_read_move(const char* word, const Board& b);
// Sets the game board from a "position" command line (words single-spaced).
void uci_position(char* line);
