// Fixed-depth search over a fixed set of positions; its node count is the
// signature of the search and evaluation behaviour.
#pragma once

#include <cstdint>

uint64_t bench_run(int depth);

// The "bench [depth]" command and the "bench" program argument: searches the
// bench positions and prints "Nodes searched: <n>" and "Nodes/second: <n>".
void bench_command(const char* line);
