// The two tester commands, "perft N" and "bench [depth]", which run the
// board's and the search's own routines on the interpreter's behalf.
#pragma once

// "perft N": divide on a copy of the game board.
void perft_command(const char* line);
// "bench [depth]" and the "bench" program argument: searches the bench
// positions and prints "Nodes searched: <n>" and "Nodes/second: <n>".
void bench_command(const char* line);
