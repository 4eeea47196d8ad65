// The tester commands, "perft N", "bench [depth]" and "eval", which run the
// board's, the search's and the evaluation's own routines on the
// interpreter's behalf.
#pragma once

// "perft N": divide on a copy of the game board.
void perft_command(const char* line);
// "bench [depth]" and the "bench" program argument: searches the bench
// positions and prints "Nodes searched: <n>" and "Nodes/second: <n>".
void bench_command(const char* line);
// "eval": the static evaluation of the game board term by term, then
// "Final evaluation: <n>" for the side to move.
void eval_command();
