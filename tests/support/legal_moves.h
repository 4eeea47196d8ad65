// The legal moves of a position as move texts, from the engine's own move
// generator: what tests compare printed moves and perft lists against.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"

// In generation order, written as the game writes them (castles in Chess960
// as the king taking its own rook).
std::vector<std::string> legal_move_texts(Board& b);
