// Static exchange evaluation.
#pragma once

#include "board/board.h"

int see_of_move(Move m, const Board& b);
