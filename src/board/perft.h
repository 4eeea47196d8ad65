// Leaf counting over the engine's own legal moves, for testing move generation.
#pragma once

#include "board/board.h"

uint64_t perft(Board& b, int depth);
// Writes "<move>: <count>" per legal root move, an empty line and
// "Nodes searched: <total>" through uci_send.
uint64_t perft_divide(Board& b, int depth);
