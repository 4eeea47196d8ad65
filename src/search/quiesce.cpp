// The quiescence search: stand pat, winning captures and queen promotions,
// quiet checks for a limited number of plies, all evasions in check, and
// delta pruning of hopeless captures at null-window nodes.
#include <cassert>

#include "board/attack.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "board/values.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "search/picker.h"
#include "search/search.h"
#include "search/tree.h"

namespace {

constexpr int NO_DELTA = 30000;
constexpr int EN_PASSANT_GAIN = PIECE_VALUES[KIND_PAWN].exchange;
constexpr Piece QUEEN_FLAGS = PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK;

// A capture may change the position by far more than its material gain when
// it checks, brings a pawn to the brink of promotion, wins the queen, or
// removes a pawn about to promote: such moves are never delta-pruned.
bool qs_move_may_be_pruned(Move m, Board& b) {
    const int me = b.turn;
    const Square to = move_to(m);
    const int row = relative_row(me, to);
    const Piece victim = b.square[to];
    if (piece_is_pawn(b.square[move_from(m)]) && row >= ROW_7) return false;
    if (victim != EMPTY && (victim & QUEEN_FLAGS) == QUEEN_FLAGS) return false;
    if (victim != EMPTY && piece_is_pawn(victim) && row == ROW_2) return false;
    return !move_gives_check(m, b);
}

int qs_gain(Move m, const Board& b) {
    if (move_is_en_passant(m)) return EN_PASSANT_GAIN;
    return piece_value[b.square[move_to(m)]];
}

}  // namespace

int search_quiescence(Board& b, int alpha, int beta, int height, Move* pv, int check_plies, SearchThread& st) {
    const SearchParams& sp = st.params;

    pv[0] = MOVE_NONE;
    tree_count_node(st, height);

    if (tree_is_fifty_draw(b)) return 0;
    if (b.fifty_count >= 4 && board_is_repeated(b)) return 0;
    if (b.total_count <= 4 && draw_recognised(b, st.eval.material)) return 0;

    int v;
    if (tree_mate_distance_cut(b, height, alpha, beta, v)) return v;

    CheckerSet checkers;
    checkers_compute(b, checkers);
    const bool in_check = checkers.count > 0;
    // An evasion does not use up a ply of quiet checks.
    if (in_check) check_plies++;

    if (height >= HEIGHT_LIMIT) return eval_position(b, alpha, beta, st.eval);

    int best, opt;
    if (in_check) {
        best = VALUE_NONE;
        opt = NO_DELTA;
    } else {
        // A bare king boxed into a corner is stalemated or nearly so; the
        // evaluation would call it lost.
        if (b.piece_count[b.turn] == 1 && king_is_cornered(b, b.turn)) return 0;
        const int eval = eval_position(b, alpha, beta, st.eval);
        best = eval;
        if (eval > alpha) {
            alpha = eval;
            if (eval >= beta) return eval;
        }
        opt = sp.delta_use ? eval + sp.delta_margin : NO_DELTA;
    }

    const StageCode* sequence = in_check          ? SEQUENCE_QS_EVASIONS
                                : check_plies > 0 ? SEQUENCE_QS_CHECKS
                                                  : SEQUENCE_QS_CAPTURES;
    MovePicker picker;
    picker_init_qs(picker, b, checkers, sequence);

    [[maybe_unused]] const uint64_t entry_key = b.key;
    Move child_pv[MAX_HEIGHT];
    UndoRecord undo;
    Move m;
    while ((m = picker_next(picker)) != MOVE_NONE) {
        // Delta pruning only where the window is closed: at an open window the
        // exact value of every capture matters for the principal variation.
        if (sp.delta_use && beta == alpha + 1 && !in_check) {
            const int optimistic = opt + qs_gain(m, b);
            if (optimistic <= alpha && qs_move_may_be_pruned(m, b)) {
                if (optimistic > best) {
                    best = optimistic;
                    pv[0] = MOVE_NONE;
                }
                continue;
            }
        }
        move_make(b, m, undo);
        eval_prefetch(b, undo.saved.pawn_key, st.eval);
        v = -search_quiescence(b, -beta, -alpha, height + 1, child_pv, check_plies - 1, st);
        move_unmake(b, m, undo);
        assert(b.key == entry_key);
        if (v > best) {
            best = v;
            tree_pv_extend(pv, m, child_pv);
            if (v > alpha) {
                alpha = v;
                if (v >= beta) return best;
            }
        }
    }

    // Only an in-check node can end without a value: no evasion is mate.
    if (best == VALUE_NONE) return height - VALUE_MATE;
    return best;
}
