// Fixed-depth search over a fixed set of positions; its node count is the
// signature of the search and evaluation behaviour.
#pragma once

#include <cstdint>

// Total nodes of thread 0 over all bench positions searched to `depth`; the
// search switches are left as they were. Needs the engine's tables set up.
uint64_t bench_run(int depth);

int bench_position_count();
const char* bench_position_fen(int i);

