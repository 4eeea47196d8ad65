// The global state of a search: the limits of the current "go", one record per
// search thread, and the root position and move list the threads copy.
#include "search/search.h"

int search_thread_count = 1;
SearchSettings search_settings;
SearchSwitches search_switches = {true, true, true, true, true};
SearchLimits search_limits;
SearchThread search_threads[MAX_THREADS];
Board root_board;
MoveList root_moves;
void (*search_input_hook)() = nullptr;
Move (*search_book_hook)(Board& b) = nullptr;
