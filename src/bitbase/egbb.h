// Binding to the external five-piece endgame bitbase library.
#pragma once

#include "board/board.h"

// Whether a library is bound, as the last load left it; the search probes
// only then. Written by the loads below alone.
extern const bool& egbb_loaded;

// Unloads any library, then loads the one in `path`; the result is also
// what egbb_loaded reads from now on.
bool egbb_load(const char* path, long cache_bytes);
// The engine's load, at start-up and after a setoption of the bitbase
// options: egbb_load, and the engine's one line when no library is bound.
void egbb_reload(const char* path, long cache_bytes);
bool egbb_probe(const Board& b, int& score);
