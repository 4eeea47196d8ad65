// The killer and history tables of a search thread (SearchThread): the quiet moves that
// last cut off at each height, and per moving piece and target square a
// score for ordering and the hits and tries whose rate history pruning reads.
#pragma once

#include <cassert>

#include "board/move.h"
#include "search/search.h"

// The moving piece (PieceIndex) and the target square.
inline int history_slot(Move m, const Board& b) {
    assert(piece_to_index[b.square[move_from(m)]] >= 0);
    return piece_to_index[b.square[move_from(m)]] * 64 + move_to_index(m);
}

// Share of the move's tries that produced a cut-off, HISTORY_SCALE = always; a move
// never tried counts as a full success so that it is never pruned unseen.
// Inline, as the picker asks it for every quiet move it returns.
inline int history_success(const SearchThread& st, Move m, const Board& b) {
    int slot = history_slot(m, b);
    assert(st.history_hits[slot] <= st.history_tries[slot] && st.history_tries[slot] > 0);
    return st.history_hits[slot] * HISTORY_SCALE / st.history_tries[slot];
}

// Whether history_success is below `limit`, without its division: the floor
// of hits * HISTORY_SCALE / tries is below a whole number exactly when the
// product itself is below limit * tries.
inline bool history_success_below(const SearchThread& st, Move m, const Board& b, int limit) {
    int slot = history_slot(m, b);
    assert(st.history_hits[slot] <= st.history_tries[slot] && st.history_tries[slot] > 0);
    return int64_t{st.history_hits[slot]} * HISTORY_SCALE < int64_t{limit} * st.history_tries[slot];
}

// At the start of every search: no killers, no scores, every rate 1 of 1.
void ordering_clear(SearchThread& st);
void ordering_record_killer(SearchThread& st, int height, Move m);
void ordering_add_history(SearchThread& st, Move m, const Board& b, int depth);
// After a fail-high: one try for every quiet move of `searched` before `best`
// (the list may end with best itself or stop short of it), a hit and a try
// for `best`, which must be quiet.
void ordering_record_cutoff(SearchThread& st, const Move* searched, int count, Move best, const Board& b);
