// The legal moves of a position as move texts, from the engine's own move
// generator: what tests compare printed moves and perft lists against.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"

// In generation order, written as the game writes them (castles in Chess960
// as the king taking its own rook).
std::vector<std::string> legal_move_texts(Board& b);
// The moves as move_format writes them, in their order.
std::vector<std::string> move_texts(const Move* moves, int count);
