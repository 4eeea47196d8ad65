// The search driver: one "go" becomes one finished search. It builds the
// root list, plays a book move when one applies, sets up every thread's
// search, wakes the helpers, deepens on thread 0 and stops the helpers.
#include <algorithm>

#include "bitbase/egbb.h"
#include "board/legal.h"
#include "search/report.h"
#include "search/search.h"
#include "search/stop.h"
#include "search/strength.h"
#include "search/threads.h"
#include "search/time_control.h"
#include "search/tt.h"

namespace {

constexpr int SINGLE_MOVE_DEPTH = 4;

// "searchmoves" leaves only the listed legal moves; a list naming none of
// them restricts nothing, as if it had not been sent. Of a position the
// bitbase library ranks, only the moves it ranks best among those are
// searched: inside the search its answers tell a win from a draw, not the
// way to the win within the 50-move rule.
void build_root_list() {
    movegen_legal(root_moves, root_board);
    const SearchLimits& l = search_limits;
    MoveList chosen;
    chosen.count = 0;
    for (int i = 0; i < root_moves.count; i++) {
        if (!moves_contain(l.search_moves, l.search_move_count, root_moves.moves[i])) continue;
        chosen.moves[chosen.count] = root_moves.moves[i];
        chosen.values[chosen.count++] = root_moves.values[i];
    }
    if (chosen.count > 0) root_moves = chosen;
    if (egbb_loaded) egbb_root_moves(root_board, root_moves);
}

// A book move outside "searchmoves" is not the GUI's question: the listed
// moves are searched instead.
bool play_book_move() {
    Move m = search_book_hook(root_board);
    if (m == MOVE_NONE || !movelist_contains(root_moves, m)) return false;
    Move alone[1] = {MOVE_NONE};
    pv_line_store(search_threads[0].pv_store[0], m, alone, 1, BOUND_EXACT, 1);
    report_pv(search_threads[0]);
    return true;
}

}  // namespace

void search_reset() {
    SearchLimits& l = search_limits;
    l.until_stopped.store(false);
    l.depth_capped = false;
    l.time_capped = false;
    l.depth_cap = 0;
    l.soft_limit = 0.0;
    l.hard_limit = 0.0;
    l.node_capped = false;
    l.node_cap = 0;
    l.search_move_count = 0;
    // The parked records too: no count of an earlier search on more threads
    // may stand for this one.
    for (int t = 0; t < search_threads_built; t++) {
        SearchThread& th = search_threads[t];
        static_cast<SearchRun&>(th) = SearchRun{};
        th.stop.store(false);
        th.done.store(false);
    }
}

void search_run(const Board& root) {
    // The bench and tests may hand over root_board itself.
    if (&root != &root_board) board_clone(root_board, root);
    report_clear_slots();
    // Clamped again: a line index past the ten lines would write out of bounds.
    int lines = search_switches.use_multipv ? search_settings.multi_pv : 1;
    search_limits.extra_pv_lines = std::clamp(lines, 1, MAX_PV_LINES) - 1;
    for (int t = 0; t < search_thread_count; t++) search_threads[t].pv_index = 0;

    build_root_list();
    strength_begin(search_limits, root_moves.count);
    if (search_switches.use_book && search_settings.own_book && search_book_hook != nullptr &&
        !search_limits.until_stopped.load() && play_book_move()) {
        strength_linger();
        return;
    }

    if (root_moves.count < search_limits.extra_pv_lines + 1) search_limits.extra_pv_lines = root_moves.count - 1;
    if (root_moves.count <= 1) {
        search_limits.depth_capped = true;
        search_limits.depth_cap = SINGLE_MOVE_DEPTH;
    }
    tt_next_generation();
    int interval = stop_check_interval();
    for (int t = 0; t < search_thread_count; t++) {
        SearchThread& th = search_threads[t];
        th.params = search_settings.params;
        th.check_interval = th.check_countdown = interval;
    }
    // The search's clock: started before any helper runs, so that every
    // thread reads it without a race, and written only between searches.
    timer_clear(search_threads[0].timer);
    timer_start(search_threads[0].timer);

    // With (almost) no time left thread 0 answers alone after depth 1: the
    // helpers' wake and stop would take a whole increment of a fast game.
    bool helpers = search_switches.use_helpers && helpers_ready() && time_allows_helpers(search_limits) &&
                   !strength_active();
    if (helpers) helpers_resume();
    search_iterate(search_threads[0]);
    if (helpers) helpers_stop_and_wait();
    strength_choose();
    strength_linger();
}
