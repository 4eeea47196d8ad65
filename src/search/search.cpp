// STUB: replaced by the search module.
#include "search/search.h"
SearchLimits search_limits;
SearchThread search_threads[MAX_THREADS];
Board game_board;
MoveList root_moves;
void search_reset() {}
