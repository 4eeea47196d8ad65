// Many short searches back to back on all search threads of this test
// program, each ended by its time limit or by a stop at a random moment.
#pragma once

// Runs `count` searches on positions of the perft suite; every one must give
// exactly one legal bestmove with every helper having searched. A search that
// does not end within a minute aborts the test program.
void stress_searches(int count, unsigned seed);
