// The stop decision of thread 0. Time is budgeted by a soft limit, which ends
// the search once the best move looks settled, and a hard limit that always
// does; a falling score or a new best move buys time, an easy move (far
// ahead of the rest at depth 1) gives time back.
#include "search/stop.h"

namespace {

constexpr int EASY_MOVE_MARGIN = 150;
constexpr int VALUE_DROP_MARGIN = 50;

}  // namespace

void stop_best_in_question(SearchThread& th) {
    th.best_changed = true;
    th.easy_move = false;
    th.limit_reached = false;
}

// A drop of the best line's value against the last iteration means trouble
// was found: the search must not end on the soft limit while it lasts.
void stop_note_best_line(SearchThread& th, const PvLine& line) {
    if (line.depth <= 1) return;
    if (th.prev_value - VALUE_DROP_MARGIN >= line.value) {
        th.value_drop = true;
        th.easy_move = false;
        th.limit_reached = false;
    } else {
        th.value_drop = false;
    }
}

void stop_line_begin(SearchThread& th) {
    th.value_drop = false;
    th.best_changed = false;
}

void stop_line_end(SearchThread& th, int depth) {
    if (depth == 1) {
        const MoveList& l = th.root_list;
        if (l.count >= 2 && l.values[0] >= l.values[1] + EASY_MOVE_MARGIN) th.easy_move = true;
    } else {
        th.prev_value_drop = th.value_drop;
        th.value_drop = false;
    }
    th.prev_value = th.pv_store[0].value;

    const SearchLimits& l = search_limits;
    if (l.depth_capped && th.pv_index >= l.extra_pv_lines && depth >= l.depth_cap) th.limit_reached = true;
    if (l.time_capped) {
        if (th.elapsed >= l.soft_limit && !th.prev_value_drop) th.limit_reached = true;
        if (th.elapsed >= 0.2 * l.soft_limit && th.easy_move) th.limit_reached = true;
        if (th.elapsed >= 0.6 * l.soft_limit && !th.prev_value_drop && !th.best_changed) th.limit_reached = true;
    }
}

// At the soft limit an iteration is cut midway only while its first root
// move is searched and no value drop is seen; the hard limit always cuts.
void stop_poll(SearchThread& th) {
    const SearchLimits& l = search_limits;
    if (l.depth_capped && th.root_depth > l.depth_cap) th.limit_reached = true;
    if (l.time_capped) {
        if (th.elapsed >= l.hard_limit) th.limit_reached = true;
        if (th.elapsed >= l.soft_limit && !th.value_drop && !th.prev_value_drop && th.root_move_index == 0)
            th.limit_reached = true;
    }
}

// "infinite" and "ponder" searches end only by "stop", whatever the limits.
bool stop_now(const SearchThread& th) {
    return th.stop.load(std::memory_order_relaxed) ||
           (th.limit_reached && !search_limits.until_stopped.load(std::memory_order_relaxed));
}
