// The search driver: one "go" becomes one finished search. Iterative
// deepening with multi-PV on thread 0, one line per depth on the helpers, the
// root search with its own extension rules.
#include <algorithm>

#include "base/util.h"
#include "board/attack.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/see.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/report.h"
#include "search/search.h"
#include "search/stop.h"
#include "search/threads.h"
#include "search/tt.h"

namespace {

constexpr int ROOT_WINDOW = VALUE_MATE;  // the root searches -30000..+30000
constexpr int SINGLE_MOVE_DEPTH = 4;

// The line is the root move followed by the child's line; the child line is
// cut so that the terminator always fits.
void pv_line_store(PvLine& line, Move m, const Move* child, int value, int bound, int depth) {
    line.move = m;
    line.value = value;
    line.bound = bound;
    line.depth = depth;
    line.pv[0] = m;
    int n = 1;
    for (; n < MAX_HEIGHT - 1 && child[n - 1] != MOVE_NONE; n++) line.pv[n] = child[n - 1];
    line.pv[n] = MOVE_NONE;
}

bool root_move_in_earlier_line(const SearchThread& th, Move m) {
    for (int k = 0; k < th.pv_index; k++)
        if (th.pv_store[k].move == m) return true;
    return false;
}

}  // namespace

// The root extends more freely than the tree: a move is searched at full
// depth when it simplifies into a bare ending, answers a check as the only
// move, checks, pushes a passed pawn, or is a capture that does not lose
// material.
int search_root_reply_depth(Board& b, Move m, int list_count, int depth, bool& capture_extended) {
    capture_extended = false;
    if (move_takes_last_pieces(m, b)) return depth;
    if (list_count == 1 && board_in_check(b)) return depth;
    if (move_gives_check(m, b)) return depth;
    if (piece_is_pawn(b.square[move_from(m)]) && move_is_passed_pawn_push(m, b)) return depth;
    if (b.square[move_to(m)] != EMPTY && see_of_move(m, b) >= -100) {
        capture_extended = true;
        return depth;
    }
    return depth - 1;
}

namespace {

// A root move other than the expected best is in question: the search must
// not end on time while that is settled.
void root_best_in_question(SearchThread& th, int thread) {
    stop_best_in_question(th);
    report_currmove(thread);
}

void search_line(SearchThread& th, int depth, int thread) {
    th.depth = depth;
    board_clone(th.board, root_board);
    search_root(th.root_list, th.board, depth, depth == 1 ? ROOT_EXACT_VALUES : ROOT_PVS, thread);
    search_refresh_stats(thread);
}

// A depth limit holds for the whole search: no helper starts an iteration
// beyond it, so no deeper line is shown or played. Searches that run until
// "stop" look past it, as thread 0 does.
bool helper_past_depth_limit(int depth) {
    const SearchLimits& l = search_limits;
    return l.depth_capped && depth > l.depth_cap && !l.until_stopped.load(std::memory_order_relaxed);
}

void helper_iterate(SearchThread& th, int thread) {
    for (int depth = 1; depth <= MAX_ITERATION; depth++) {
        if (helper_past_depth_limit(depth)) return;
        th.may_stop = true;
        search_line(th, depth, thread);
    }
}

void main_iterate(SearchThread& th) {
    for (int depth = 1; depth <= MAX_ITERATION; depth++) {
        th.pv_index = 0;
        if (search_limits.extra_pv_lines < 0) continue;  // no legal move: nothing to search
        if (search_switches.write_info) uci_send("info depth %d", depth);
        for (;;) {
            stop_line_begin(th);
            search_line(th, depth, 0);
            if (th.pv_index == search_limits.extra_pv_lines) report_iteration(depth);
            th.may_stop = true;
            stop_line_end(th, depth);
            if (stop_now(th)) return;
            th.pv_index++;
            if (th.pv_index > search_limits.extra_pv_lines) break;
        }
    }
}

bool moves_hold(const Move* moves, int count, Move m) { return std::find(moves, moves + count, m) != moves + count; }

// "searchmoves" leaves only the listed legal moves; a list naming none of
// them restricts nothing, as if it had not been sent.
void build_root_list() {
    movegen_legal(root_moves, root_board);
    const SearchLimits& l = search_limits;
    MoveList chosen;
    chosen.count = 0;
    for (int i = 0; i < root_moves.count; i++) {
        if (!moves_hold(l.search_moves, l.search_move_count, root_moves.moves[i])) continue;
        chosen.moves[chosen.count] = root_moves.moves[i];
        chosen.values[chosen.count++] = root_moves.values[i];
    }
    if (chosen.count > 0) root_moves = chosen;
}

// With (almost) no time left thread 0 answers alone after depth 1: waking
// the helpers and waiting until each sees its stop takes several
// milliseconds when they outnumber the cores, a whole increment of a fast
// game, and they would not finish an iteration that matters.
bool helpers_worth_waking() {
    const SearchLimits& l = search_limits;
    return !l.time_capped || l.until_stopped.load() || l.hard_limit >= HELPER_MIN_HARD_LIMIT;
}

// A book move outside "searchmoves" is not the GUI's question: the listed
// moves are searched instead.
bool play_book_move() {
    Move m = search_book_hook(root_board);
    if (m == MOVE_NONE || !moves_hold(root_moves.moves, root_moves.count, m)) return false;
    Move alone[1] = {MOVE_NONE};
    pv_line_store(search_threads[0].pv_store[0], m, alone, 1, BOUND_EXACT, 1);
    report_pv(0);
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
    for (int t = 0; t < search_thread_count; t++) {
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
    if (search_switches.use_book && search_settings.own_book && search_book_hook != nullptr &&
        !search_limits.until_stopped.load() && play_book_move())
        return;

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

    bool helpers = search_switches.use_helpers && helpers_ready() && helpers_worth_waking();
    if (helpers) helpers_resume();
    search_iterate(0);
    if (helpers) helpers_stop_and_wait();
}

void search_iterate(int thread) {
    SearchThread& th = search_threads[thread];
    try {
        th.root_list.count = root_moves.count;
        std::copy(root_moves.moves, root_moves.moves + root_moves.count, th.root_list.moves);
        std::copy(root_moves.values, root_moves.values + root_moves.count, th.root_list.values);
        board_clone(th.board, root_board);
        if (thread != 0) {  // thread 0's clock is the search's, already running
            timer_clear(th.timer);
            timer_start(th.timer);
        }
        ordering_clear(thread);
        root_list_order(th.root_list, th.board, thread);
        if (thread != 0)
            helper_iterate(th, thread);
        else
            main_iterate(th);
    } catch (const SearchAbort&) {
        search_refresh_stats(thread);
    }
}

void root_list_order(MoveList& list, Board& b, int thread) {
    // First a fixed order by (from, to, promotion), so that the result does not
    // depend on the generator's order; the stable sort below keeps it among
    // equal values.
    for (int i = 0; i < list.count; i++)
        list.values[i] = static_cast<int16_t>(-(4 * (list.moves[i] & 0xFFF) + move_promotion_field(list.moves[i])));
    movelist_sort(list);
    TtHit hit;
    Move tt_move = tt_probe(b.key, hit) ? hit.move : MOVE_NONE;
    if (list.count >= 2) {
        picker_score_evasions(list, b, tt_move, 0, thread);
        movelist_sort(list);
    }
}

int search_root(MoveList& list, Board& b, int depth, RootSearch mode, int thread) {
    SearchThread& th = search_threads[thread];
    search_count_node(th);
    th.check_countdown--;
    if (th.pv_index == 0)
        for (int i = 0; i < list.count; i++) list.values[i] = VALUE_NONE;
    int best = VALUE_NONE;
    int alpha = -ROOT_WINDOW;
    Move child_pv[MAX_HEIGHT];

    for (int i = 0; i < list.count; i++) {
        Move m = list.moves[i];
        if (th.pv_index > 0 && root_move_in_earlier_line(th, m)) continue;
        th.root_depth = depth;
        th.root_move = m;
        th.root_move_index = i;
        th.root_move_count = list.count;
        if (thread == 0) {
            search_refresh_stats(0);
            if (th.elapsed >= 1.0) report_currmove(0);
        }
        bool capture_extended;
        int new_depth = search_root_reply_depth(b, m, list.count, depth, capture_extended);

        UndoRecord undo;
        move_make(b, m, undo);
        child_pv[0] = MOVE_NONE;
        int value;
        if (mode == ROOT_EXACT_VALUES || best == VALUE_NONE) {
            value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV, capture_extended,
                                       thread);
            if (value <= alpha) {
                root_best_in_question(th, thread);
                value = -search_alpha_beta(b, -ROOT_WINDOW, ROOT_WINDOW, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, thread);
                alpha = -ROOT_WINDOW;
            } else if (value >= ROOT_WINDOW) {
                root_best_in_question(th, thread);
                value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, thread);
            }
        } else {
            value = -search_alpha_beta(b, -alpha - 1, -alpha, new_depth, 1, child_pv, NODE_CUT, capture_extended,
                                       thread);
            if (value > alpha) {
                root_best_in_question(th, thread);
                value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, thread);
            }
        }
        move_unmake(b, m, undo);

        list.values[i] = static_cast<int16_t>(value <= alpha ? -ROOT_WINDOW : std::min(value, ROOT_WINDOW));
        if (value > best) {
            if (best == VALUE_NONE || value > alpha) {
                int bound = value <= alpha ? BOUND_UPPER : value >= ROOT_WINDOW ? BOUND_LOWER : BOUND_EXACT;
                pv_line_store(th.pv_store[th.pv_index], m, child_pv, value, bound, depth);
                report_pv(thread);
                if (thread == 0) stop_note_best_line(th, th.pv_store[th.pv_index]);
            }
            best = value;
            if (value > alpha) {
                if (mode == ROOT_PVS) alpha = value;
                if (value >= ROOT_WINDOW) break;
            }
        }
    }
    movelist_sort(list);
    if (best > -ROOT_WINDOW && best < ROOT_WINDOW) tt_store_pv(th.pv_store[th.pv_index].pv, b);
    return best;
}
