// The global state of a search: the limits of the current "go", one record per
// search thread, the game board and the root move list the threads copy.
#include "search/search.h"

SearchSwitches search_switches = {true, true, true, true, true};
SearchLimits search_limits;
SearchThread search_threads[MAX_THREADS];
Board game_board;
MoveList root_moves;
