// Binding to the external five-piece endgame bitbase library.
#pragma once

#include "board/board.h"
#include "board/movegen.h"

// Whether a library is bound, as the last load left it; the search probes
// only then. Written by the loads below alone.
extern const bool& egbb_loaded;

// Unloads any library, then loads the one in `path`; the result is also
// what egbb_loaded reads from now on. `syzygy_path` is the "SyzygyPath"
// text: folders of Syzygy tables, separated by platform_path_list_separator
// ("" or "<empty>" for none). With folders there and no library in `path`,
// the library is loaded from beside the program (or ../lib/brenk/ of its
// folder, where an installation puts it).
bool egbb_load(const char* path, long cache_bytes, const char* syzygy_path = "");
// The engine's load, at start-up and after a setoption of the bitbase
// options: egbb_load, and the engine's one line when no library is bound.
void egbb_reload(const char* path, long cache_bytes, const char* syzygy_path = "");
bool egbb_probe(const Board& b, int& score);
// Keeps of the root moves `moves` of `b` those the library ranks best, where
// it ranks root moves (its third export); false, with `moves` unchanged,
// where it does not answer.
bool egbb_root_moves(const Board& b, MoveList& moves);
