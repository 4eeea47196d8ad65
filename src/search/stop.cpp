// The stop decision of thread 0. Time is budgeted by a soft limit, which ends
// the search once the best move looks settled, and a hard limit that always
// does (their rules are in time_control.cpp); the signals they read are set
// here: a falling score or a new best move buys time, an easy move (far
// ahead of the rest at depth 1) gives time back. A depth limit and a node
// budget end the search as the hard limit does. The periodic poll, where a
// search is aborted, is here too.
#include "search/stop.h"

#include <algorithm>

#include "search/report.h"
#include "search/strength.h"
#include "search/time_control.h"

namespace {

constexpr int EASY_MOVE_MARGIN = 150;
constexpr int VALUE_DROP_MARGIN = 50;
// Under a node budget every thread checks it this often (the budget shared
// out over the threads and cut in 32), at least every MIN_NODE_CHECK nodes:
// each thread runs at most one interval past the budget, so the whole search
// overshoots by at most max(budget / 32, MIN_NODE_CHECK per thread).
constexpr int NODE_CHECK_SHARES = 32;
constexpr int MIN_NODE_CHECK = 100;

bool nodes_spent() {
    const SearchLimits& l = search_limits;
    return l.node_capped && report_nodes_total() >= l.node_cap;
}

}  // namespace

int stop_check_interval() {
    const SearchLimits& l = search_limits;
    if (!l.node_capped) return CHECK_INTERVAL;
    uint64_t share = l.node_cap / (NODE_CHECK_SHARES * static_cast<uint64_t>(search_thread_count));
    return static_cast<int>(std::clamp<uint64_t>(share, MIN_NODE_CHECK, CHECK_INTERVAL));
}

// A helper does not wait for thread 0 to notice a spent budget: while thread
// 0 is off the processor the others would search on past it unbounded.
bool stop_helper_now(const SearchThread& th) {
    return th.stop.load(std::memory_order_relaxed) ||
           (!search_limits.until_stopped.load(std::memory_order_relaxed) && nodes_spent());
}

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
    if (nodes_spent()) th.limit_reached = true;
    if (time_ends_after_line(th)) th.limit_reached = true;
}

void stop_poll(SearchThread& th) {
    const SearchLimits& l = search_limits;
    if (l.depth_capped && th.root_depth > l.depth_cap) th.limit_reached = true;
    if (nodes_spent()) th.limit_reached = true;
    if (time_ends_at_poll(th)) th.limit_reached = true;
}

// "infinite" and "ponder" searches end only by "stop", whatever the limits,
// unless the strength is limited.
bool stop_now(const SearchThread& th) {
    return th.stop.load(std::memory_order_relaxed) ||
           (th.limit_reached && !search_limits.until_stopped.load(std::memory_order_relaxed)) ||
           strength_search_over();
}

// Every CHECK_INTERVAL nodes (or the node-budget interval) of every thread.
// Thread 0 prints the periodic info lines, runs the waiting command lines and
// applies the stop rules; a helper only looks whether it must stop.
void search_poll(SearchThread& th) {
    if (!search_is_main(th)) {
        if (stop_helper_now(th)) throw SearchAbort{};
        return;
    }
    report_periodic(th);
    if (search_switches.poll_input && search_input_hook != nullptr) search_input_hook();
    stop_poll(th);
    if (th.may_stop && stop_now(th)) throw SearchAbort{};
}
