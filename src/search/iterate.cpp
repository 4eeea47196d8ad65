// Iterative deepening on every search thread: multi-PV lines on thread 0,
// one line per depth on the helpers, and the root search with its own
// extension rules and re-searches.
#include <algorithm>

#include "base/util.h"
#include "board/attack.h"
#include "board/move.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/report.h"
#include "search/search.h"
#include "search/stop.h"
#include "search/strength.h"
#include "search/tree.h"
#include "search/tt.h"

namespace {

constexpr int ROOT_WINDOW = VALUE_MATE;  // the root searches -30000..+30000

bool root_move_in_earlier_line(const SearchThread& th, Move m) {
    for (int k = 0; k < th.pv_index; k++)
        if (th.pv_store[k].move == m) return true;
    return false;
}

}  // namespace

void pv_line_store(PvLine& line, Move m, const Move* child, int value, int bound, int depth) {
    line.move = m;
    line.value = value;
    line.bound = bound;
    line.depth = depth;
    tree_pv_extend(line.pv, m, child);
}

// The root is a PV node that no capture reached: a move is searched at full
// depth when it simplifies into a bare ending, answers a check as the only
// move, checks, pushes a passed pawn, or is a capture that loses at most a
// pawn.
int search_root_reply_depth(Board& b, Move m, int list_count, int depth, bool& capture_extended) {
    return search_child_depth(m, b, depth, NODE_PV, list_count == 1 && board_in_check(b), false, capture_extended);
}

namespace {

// A root move other than the expected best is in question: the search must
// not end on time while that is settled.
void root_best_in_question(SearchThread& th) {
    stop_best_in_question(th);
    report_currmove(th);
}

void search_line(SearchThread& th, int depth) {
    th.depth = depth;
    board_clone(th.board, root_board);
    search_root(th.root_list, th.board, depth, depth == 1 ? ROOT_EXACT_VALUES : ROOT_PVS, th);
    search_refresh_stats(th);
}

// A depth limit holds for the whole search: no helper starts an iteration
// beyond it, so no deeper line is shown or played. Searches that run until
// "stop" look past it, as thread 0 does.
bool helper_past_depth_limit(int depth) {
    const SearchLimits& l = search_limits;
    return l.depth_capped && depth > l.depth_cap && !l.until_stopped.load(std::memory_order_relaxed);
}

void helper_iterate(SearchThread& th) {
    for (int depth = 1; depth <= MAX_ITERATION; depth++) {
        if (helper_past_depth_limit(depth)) return;
        th.may_stop = true;
        search_line(th, depth);
    }
}

void main_iterate(SearchThread& th) {
    for (int depth = 1; depth <= MAX_ITERATION; depth++) {
        th.pv_index = 0;
        if (search_limits.extra_pv_lines < 0) continue;  // no legal move: nothing to search
        if (search_switches.write_info) uci_send("info depth %d", depth);
        for (;;) {
            stop_line_begin(th);
            search_line(th, depth);
            if (th.pv_index == search_limits.extra_pv_lines) {
                report_iteration(depth);
                strength_note_iteration(th);
            }
            th.may_stop = true;
            stop_line_end(th, depth);
            if (stop_now(th)) return;
            th.pv_index++;
            if (th.pv_index > search_limits.extra_pv_lines) break;
        }
    }
}

}  // namespace

void search_iterate(SearchThread& th) {
    try {
        th.root_list.count = root_moves.count;
        std::copy(root_moves.moves, root_moves.moves + root_moves.count, th.root_list.moves);
        std::copy(root_moves.values, root_moves.values + root_moves.count, th.root_list.values);
        board_clone(th.board, root_board);
        if (!search_is_main(th)) {  // thread 0's clock is the search's, already running
            timer_clear(th.timer);
            timer_start(th.timer);
        }
        ordering_clear(th);
        root_list_order(th.root_list, th.board, th);
        if (search_is_main(th))
            main_iterate(th);
        else
            helper_iterate(th);
    } catch (const SearchAbort&) {
        search_refresh_stats(th);
    }
}

void root_list_order(MoveList& list, Board& b, SearchThread& th) {
    // First a fixed order by (from, to, promotion), so that the result does not
    // depend on the generator's order; the stable sort below keeps it among
    // equal values.
    for (int i = 0; i < list.count; i++)
        list.values[i] = static_cast<int16_t>(-(4 * (list.moves[i] & 0xFFF) + move_promotion_field(list.moves[i])));
    movelist_sort(list);
    TtHit hit;
    Move tt_move = tt_probe(b.key, hit) ? hit.move : MOVE_NONE;
    if (list.count >= 2) {
        picker_score_evasions(list, b, tt_move, 0, th);
        movelist_sort(list);
    }
}

int search_root(MoveList& list, Board& b, int depth, RootSearch mode, SearchThread& th) {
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
        if (search_is_main(th)) {
            search_refresh_stats(th);
            if (th.elapsed >= 1.0) report_currmove(th);
        }
        bool capture_extended;
        int new_depth = search_root_reply_depth(b, m, list.count, depth, capture_extended);

        UndoRecord undo;
        move_make(b, m, undo);
        child_pv[0] = MOVE_NONE;
        int value;
        if (mode == ROOT_EXACT_VALUES || best == VALUE_NONE) {
            value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV, capture_extended,
                                       th);
            if (value <= alpha) {
                root_best_in_question(th);
                value = -search_alpha_beta(b, -ROOT_WINDOW, ROOT_WINDOW, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, th);
                alpha = -ROOT_WINDOW;
            } else if (value >= ROOT_WINDOW) {
                root_best_in_question(th);
                value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, th);
            }
        } else {
            value = -search_alpha_beta(b, -alpha - 1, -alpha, new_depth, 1, child_pv, NODE_CUT, capture_extended,
                                       th);
            if (value > alpha) {
                root_best_in_question(th);
                value = -search_alpha_beta(b, -ROOT_WINDOW, -alpha, new_depth, 1, child_pv, NODE_PV,
                                           capture_extended, th);
            }
        }
        move_unmake(b, m, undo);

        list.values[i] = static_cast<int16_t>(value <= alpha ? -ROOT_WINDOW : std::min(value, ROOT_WINDOW));
        if (value > best) {
            if (best == VALUE_NONE || value > alpha) {
                int bound = value <= alpha ? BOUND_UPPER : value >= ROOT_WINDOW ? BOUND_LOWER : BOUND_EXACT;
                pv_line_store(th.pv_store[th.pv_index], m, child_pv, value, bound, depth);
                report_pv(th);
                if (search_is_main(th)) stop_note_best_line(th, th.pv_store[th.pv_index]);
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
