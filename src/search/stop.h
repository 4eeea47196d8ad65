// When thread 0 ends its search: the flags `limit_reached`, `easy_move`,
// `value_drop` (and their companions) are written here and nowhere else.
// Helpers decide nothing but to leave a spent node budget; otherwise they
// search until thread 0 stops them. The periodic poll applies these rules
// inside a search.
#pragma once

#include "search/search.h"

// A root move other than the expected best is being re-searched: no time
// stop while that is settled.
void stop_best_in_question(SearchThread& th);
// Thread 0 stored a new best line at the current depth.
void stop_note_best_line(SearchThread& th, const PvLine& line);
// Before each line of an iteration of thread 0.
void stop_line_begin(SearchThread& th);
// After each finished line of thread 0 at `depth`: the iteration rules.
void stop_line_end(SearchThread& th, int depth);
// At every poll of thread 0: the rules that may end an iteration midway.
void stop_poll(SearchThread& th);
// Nodes between two polls of every thread in this search.
int stop_check_interval();
// At every poll of a helper: "stop", or the node budget spent.
bool stop_helper_now(const SearchThread& th);
// Whether thread 0 should end now (after a line or, if may_stop, at a poll).
bool stop_now(const SearchThread& th);
// The periodic check of every search thread, run by the node count; leaves
// the thread's whole search by throwing SearchAbort when it must stop.
void search_poll(SearchThread& th);
