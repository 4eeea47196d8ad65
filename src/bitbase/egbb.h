// Binding to the external five-piece endgame bitbase library.
#pragma once

#include "board/board.h"

extern bool egbb_loaded;

bool egbb_load(const char* path, long cache_bytes);
bool egbb_probe(const Board& b, int& score);
