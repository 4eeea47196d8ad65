// The main alpha-beta search below the root (fail-soft PVS with table, null
// move, razoring, internal deepening, extensions, pruning and reductions) and
// the plain verification search run after a null-move cut-off.
#include <algorithm>
#include <cassert>

#include "bitbase/egbb.h"
#include "board/attack.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/see.h"
#include "board/tables.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/search.h"
#include "search/tree.h"
#include "search/tt.h"

namespace {

constexpr int RAZOR_MARGIN = 300;
// A check or a capture that loses more than a pawn is not worth a ply.
constexpr int CHECK_SEE_LIMIT = -100;
constexpr int FUTILITY_UNSET = 30000;

// Quiet checks reach one ply deeper below a PV leaf than below a null-window one.
int ab_qs_check_plies(const SearchParams& sp, int kind) {
    return kind == NODE_PV ? sp.qs_check_plies + 1 : sp.qs_check_plies;
}

// Bitbase probe and draw recognition of small endings. Near the root of a deep
// iteration a probe is only worth its cost right after a capture or a pawn
// move (the material just changed); with five men it is not tried at all
// beyond two thirds of the iteration depth, where the evaluation is cheaper.
bool ab_endgame_probe(Board& b, int height, SearchThread& st, int& value) {
    const int men = b.total_count;
    if (men > 5) return false;
    const int limit = (2 * st.depth) / 3;
    if (men == 5 && height > limit) return false;
    if (egbb_loaded) {
        const bool material_changed = b.capture_square != 0 || piece_is_pawn(b.moved_piece);
        int score;
        if ((height >= limit || material_changed) && egbb_probe(b, score)) {
            value = score_from_tt(score, height);
            return true;
        }
    }
    if (men <= 4 && draw_recognised(b, st.eval.material)) {
        value = 0;
        return true;
    }
    return false;
}

// May the table entry end this null-window node? A shallower entry may still
// prove a mate bound, since a mate found at any depth stays a mate.
bool ab_table_cut(const TtHit& hit, int depth, int height, int alpha, int beta, int& value) {
    int bound = hit.bound;
    if (hit.depth < depth) {
        if (hit.value < -VALUE_MATE_BOUND && (bound & BOUND_UPPER))
            bound = BOUND_UPPER;
        else if (hit.value > VALUE_MATE_BOUND && (bound & BOUND_LOWER))
            bound = BOUND_LOWER;
        else
            return false;
    }
    value = score_from_tt(hit.value, height);
    if (bound == BOUND_EXACT) return true;
    if ((bound & BOUND_LOWER) && value >= beta) return true;
    if ((bound & BOUND_UPPER) && value <= alpha) return true;
    return false;
}

// With only the king left (or the king and nothing) zugzwang is the rule, so
// passing is no evidence; a mate-range beta cannot be proved by a null move.
bool ab_null_move_tried(Board& b, int alpha, int beta, int depth, int kind, bool in_check, SearchThread& st) {
    const SearchParams& sp = st.params;
    if (kind == NODE_PV || in_check) return false;
    if (beta < -VALUE_MATE_BOUND || beta > VALUE_MATE_BOUND) return false;
    if (b.piece_count[b.turn] < 2) return false;
    if (sp.null_eval_gate && depth > sp.null_reduction + 1 && eval_position(b, alpha, beta, st.eval) < beta)
        return false;
    return true;
}

// search_child_depth, written here once and inlined into the searches of
// this file, which ask it for every move.
int child_depth(Move m, Board& b, int depth, int kind, bool single_reply, bool capture_extended,
                bool& child_capture_extended) {
    child_capture_extended = false;
    if (kind == NODE_PV && move_takes_last_pieces(m, b)) return depth;
    if (single_reply) return depth;
    if (move_gives_check(m, b)) {
        if (kind == NODE_PV || see_of_move(m, b) >= CHECK_SEE_LIMIT) return depth;
        return depth - 1;
    }
    if (kind == NODE_PV && move_is_passed_pawn_push(m, b)) return depth;
    if (kind == NODE_PV && move_victim(m, b) != EMPTY && !capture_extended &&
        see_of_move(m, b) >= CHECK_SEE_LIMIT) {
        child_capture_extended = true;
        return depth;
    }
    return depth - 1;
}

// Odd depths leave the opponent the last move before the horizon, hence the
// extra 100 there.
int ab_futility_margin(const SearchParams& sp, int depth) {
    if (depth < 2) return sp.futility_margin;
    return sp.futility_margin_ext + 100 * (depth % 2);
}

// Steps after the move loop: killer and history for a quiet best move, the
// hit/try statistics on a cut-off, then the table store.
int ab_finish(Board& b, int best, Move best_move, const Move* searched, int count, int depth, int height,
              int old_alpha, int beta, SearchThread& st) {
    if (best_move != MOVE_NONE && move_is_quiet(best_move, b)) {
        ordering_record_killer(st, height, best_move);
        ordering_add_history(st, best_move, b, depth);
        if (best >= beta) ordering_record_cutoff(st, searched, count, best_move, b);
    }
    const int bound = (best > old_alpha ? BOUND_LOWER : 0) | (best < beta ? BOUND_UPPER : 0);
    tt_store(b.key, best_move, depth, bound, score_to_tt(best, height));
    return best;
}

}  // namespace

bool move_is_passed_pawn_push(Move m, const Board& b) {
    if (!piece_is_pawn(b.square[move_from(m)])) return false;
    const int me = b.turn, opp = me ^ 1;
    const Square to = move_to(m);
    const int file = square_file(to);
    const int ahead = rows_above[relative_row(me, to)];
    // Enemy rank sets are mirrored into our relative ranks before masking.
    const int blockers = b.pawn_files[me][file] | fileset_mirror[b.pawn_files[opp][file]] |
                         fileset_mirror[b.pawn_files[opp][file - 1]] | fileset_mirror[b.pawn_files[opp][file + 1]];
    return (blockers & ahead) == 0;
}

// Taking one of the last pieces decides whether the ending is won: one piece
// left besides the kings, or two against one.
bool move_takes_last_pieces(Move m, const Board& b) {
    const Piece victim = move_victim(m, b);
    if (victim == EMPTY || piece_is_pawn(victim)) return false;
    const int w = b.piece_count[WHITE], k = b.piece_count[BLACK];
    return w + k == 3 || (w == 3 && k == 2) || (w == 2 && k == 3);
}

int search_child_depth(Move m, Board& b, int depth, int kind, bool single_reply, bool capture_extended,
                       bool& child_capture_extended) {
    return child_depth(m, b, depth, kind, single_reply, capture_extended, child_capture_extended);
}

int search_alpha_beta(Board& b, int alpha, int beta, int depth, int height, Move* pv, int node_kind,
                      bool capture_extended, SearchThread& st) {
    const SearchParams& sp = st.params;

    if (depth <= 0)
        return search_quiescence(b, alpha, beta, height, pv, ab_qs_check_plies(sp, node_kind), st);

    pv[0] = MOVE_NONE;
    tree_count_node(st, height);

    if (tree_is_fifty_draw(b)) return 0;
    if (b.fifty_count >= 4 && b.fifty_count < 100 && board_is_repeated(b)) return 0;

    int v;
    if (ab_endgame_probe(b, height, st, v)) return v;

    if (tree_mate_distance_cut(b, height, alpha, beta, v)) return v;
    const int old_alpha = alpha;

    // The table move orders every node; only null-window nodes may be cut,
    // so that the principal variation is always searched out.
    Move tt_move = MOVE_NONE;
    TtHit hit;
    if (tt_probe(b.key, hit)) {
        tt_move = hit.move;
        if (node_kind != NODE_PV && ab_table_cut(hit, depth, height, alpha, beta, v)) return v;
    }

    if (height >= HEIGHT_LIMIT) return eval_position(b, alpha, beta, st.eval);

    CheckerSet checkers;
    checkers_compute(b, checkers);
    const bool in_check = checkers.count > 0;

    Move child_pv[MAX_HEIGHT];
    Move searched[MOVELIST_CAPACITY];
    int searched_count = 0;

    if (sp.null_use && depth >= 2) {
        if (ab_null_move_tried(b, alpha, beta, depth, node_kind, in_check, st)) {
            NullUndoRecord nu;
            move_make_null(b, nu);
            if (depth - sp.null_reduction - 1 > 0) tt_prefetch(b.key);
            v = -search_alpha_beta(b, -beta, -beta + 1, depth - sp.null_reduction - 1, height + 1, child_pv,
                                   -node_kind, false, st);
            move_unmake_null(b, nu);
            if (v >= beta) {
                const bool verify = sp.verify_use && depth > sp.verify_reduction &&
                                    !(sp.verify_endgame_only && b.piece_count[b.turn] > 3);
                if (!verify) {
                    // A mate found after passing proves nothing about mating
                    // lines here: keep the bound below the mate range.
                    return ab_finish(b, std::min(v, VALUE_MATE_BOUND), MOVE_NONE, searched, 0, depth, height,
                                     old_alpha, beta, st);
                }
                Move verified_move;
                const int vv = search_verify(b, alpha, beta, depth - sp.verify_reduction, height, child_pv, tt_move,
                                             verified_move, st);
                if (vv >= beta) {
                    tree_pv_copy(pv, child_pv);
                    searched[searched_count++] = verified_move;
                    return ab_finish(b, vv, verified_move, searched, searched_count, depth, height, old_alpha, beta,
                                     st);
                }
            }
        }
    } else if (node_kind != NODE_PV && depth <= 3) {
        // Razoring: far below beta near the horizon, let the captures decide.
        if (eval_position(b, alpha, beta, st.eval) < beta - RAZOR_MARGIN) {
            v = search_quiescence(b, alpha, beta, height, pv, sp.qs_check_plies, st);
            if (v < beta) return v;
            pv[0] = MOVE_NONE;
        }
    }

    // Internal iterative deepening: a PV node without a table move first finds
    // one with a shallower search of itself.
    if (node_kind == NODE_PV && tt_move == MOVE_NONE && depth >= 3) {
        const int d = std::max(depth - 2, depth / 2);
        v = search_alpha_beta(b, alpha, beta, d, height, child_pv, NODE_PV, false, st);
        if (v <= alpha) search_alpha_beta(b, -VALUE_MATE, beta, d, height, child_pv, NODE_PV, false, st);
        tt_move = child_pv[0];
    }

    [[maybe_unused]] const uint64_t entry_key = b.key;
    MovePicker picker;
    picker_init(picker, b, checkers, depth, height, tt_move, st);
    const bool single_reply = in_check && picker.list.count == 1;

    int best = VALUE_NONE;
    Move best_move = MOVE_NONE;
    bool lead_tactical = true;
    int futility = FUTILITY_UNSET;
    int kind = node_kind;
    bool any_move = false;
    // History pruning drops a move whose rate r is below (2 * threshold) / d,
    // d the depth rounded up to even. A rate is never negative, so that test
    // is (r + 1) * d <= 2 * threshold, and as both sides are whole numbers,
    // r < (2 * threshold) / d rounded down: one division per node, and the
    // rate's own division becomes a product (picker_history_rate_below).
    const int history_even_depth = depth + depth % 2;
    const int history_limit = 2 * sp.history_threshold / history_even_depth;
    UndoRecord undo;
    Move m;
    while ((m = picker_next(picker)) != MOVE_NONE) {
        any_move = true;
        // The pruning tests below take about as long as memory does to
        // answer, so the child's table cluster is asked for now.
        if (depth >= 2) tt_prefetch(move_key_after(b, m));
        bool child_capture_extended;
        int new_depth = child_depth(m, b, depth, kind, single_reply, capture_extended, child_capture_extended);
        const bool extended = new_depth == depth;
        bool reduced = false;

        if (!in_check && !extended) {
            const bool passed = move_is_passed_pawn_push(m, b);
            // History pruning: a late quiet move that has rarely produced a
            // cut-off is dropped near the horizon, more readily at low depth.
            if (kind != NODE_PV && depth <= 6 && !passed && searched_count >= depth + 1 &&
                picker_history_rate_below(picker, m, history_limit))
                continue;
            // Futility pruning: a quiet move cannot lift a position this far
            // below alpha within the remaining plies.
            if (sp.futility_use && kind != NODE_PV && depth <= 5 && !passed && !move_is_promotion(m) &&
                !move_is_en_passant(m) && move_victim(m, b) == EMPTY) {
                if (futility == FUTILITY_UNSET)
                    futility = eval_position(b, alpha, beta, st.eval) + ab_futility_margin(sp, depth);
                if (futility <= alpha) {
                    if (futility > best) {
                        best = futility;
                        pv[0] = MOVE_NONE;
                    }
                    continue;
                }
            }
            // Late-move reduction: captures ahead of the first quiet move keep
            // their depth; every later non-extended move is trusted less.
            if (sp.reduction_use && searched_count >= 3 && depth >= 3 && !passed) {
                if (!(lead_tactical && move_is_tactical(m, b))) {
                    lead_tactical = false;
                    if (!(kind == NODE_PV && searched_count < 6)) {
                        new_depth--;
                        reduced = true;
                    }
                }
            }
        }

        move_make(b, m, undo);
        eval_prefetch(b, undo.saved.pawn_key, st.eval);
        // The child probes the table after its draw and mate-distance tests;
        // only a child above the horizon probes at all.
        if (new_depth > 0) tt_prefetch(b.key);
        if (kind == NODE_PV) {
            if (searched_count == 0) {
                v = -search_alpha_beta(b, -beta, -alpha, new_depth, height + 1, child_pv, NODE_PV,
                                       child_capture_extended, st);
            } else {
                v = -search_alpha_beta(b, -alpha - 1, -alpha, new_depth, height + 1, child_pv, NODE_CUT,
                                       child_capture_extended, st);
                if (v > alpha)
                    v = -search_alpha_beta(b, -beta, -alpha, new_depth, height + 1, child_pv, NODE_PV,
                                           child_capture_extended, st);
            }
        } else {
            v = -search_alpha_beta(b, -beta, -alpha, new_depth, height + 1, child_pv, -kind, child_capture_extended,
                                   st);
        }
        if (reduced && v >= beta)
            v = -search_alpha_beta(b, -beta, -alpha, new_depth + 1, height + 1, child_pv,
                                   kind == NODE_PV ? NODE_PV : -kind, child_capture_extended, st);
        move_unmake(b, m, undo);
        assert(b.key == entry_key);
        searched[searched_count++] = m;

        if (v > best) {
            best = v;
            tree_pv_extend(pv, m, child_pv);
            if (v > alpha) {
                alpha = v;
                best_move = m;
                if (v >= beta) break;
            }
        }
        // One move searched without a cut-off: the expected cut node has
        // turned out to be an all node.
        if (kind == NODE_CUT) kind = NODE_ALL;
    }

    if (!any_move || best == VALUE_NONE) return in_check ? height - VALUE_MATE : 0;
    return ab_finish(b, best, best_move, searched, searched_count, depth, height, old_alpha, beta, st);
}

int search_verify(Board& b, int alpha, int beta, int depth, int height, Move* pv, Move tt_move, Move& best_move,
                  SearchThread& st) {
    pv[0] = MOVE_NONE;
    tree_count_node(st, height);

    CheckerSet checkers;
    checkers_compute(b, checkers);
    best_move = MOVE_NONE;

    MovePicker picker;
    picker_init(picker, b, checkers, depth, height, tt_move, st);

    Move child_pv[MAX_HEIGHT];
    UndoRecord undo;
    int best = VALUE_NONE;
    Move m;
    while ((m = picker_next(picker)) != MOVE_NONE) {
        bool capture_extended;  // never, below a null-window node
        int new_depth = child_depth(m, b, depth, NODE_ALL, false, false, capture_extended);
        move_make(b, m, undo);
        eval_prefetch(b, undo.saved.pawn_key, st.eval);
        const int v = -search_alpha_beta(b, -beta, -alpha, new_depth, height + 1, child_pv, NODE_ALL, false, st);
        move_unmake(b, m, undo);
        if (v > best) {
            best = v;
            tree_pv_extend(pv, m, child_pv);
            if (v > alpha) {
                alpha = v;
                best_move = m;
                if (v >= beta) return best;
            }
        }
    }
    // Only run where the side to move is not in check: no move is stalemate.
    return best == VALUE_NONE ? 0 : best;
}
