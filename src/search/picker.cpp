// The staged move picker: it hands a node one legal move at a time, best
// first, and generates a stage only when the earlier ones have run dry, so a
// node cut off by its table move or a capture never generates quiet moves.
#include "search/picker.h"

#include <cassert>

#include "board/legal.h"
#include "board/move.h"
#include "board/see.h"
#include "board/tables.h"
#include "search/history.h"
#include "search/search.h"

namespace {

constexpr int GOOD_CAPTURE_BONUS = 4000;
constexpr int BAD_CAPTURE_MALUS = -28000;
constexpr int QUIET_BASE = -24000;
constexpr int KILLER1_SCORE = 4;
constexpr int KILLER2_SCORE = 2;
// A piece's flags without its colour and pawn bits: the kinds that reach a
// square along a line or by a jump.
constexpr int PIECE_KIND_FLAGS = PIECE_FLAG_KNIGHT | PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK | PIECE_FLAG_KING;

}  // namespace

// ---------------------------------------------------------------------------
// Capture values

int mvv_lva(Move m, const Board& b) {
    if (move_is_en_passant(m)) return 5;
    Piece victim = b.square[move_to(m)];
    if (victim != EMPTY) return 6 * piece_kind_of[victim] - piece_kind_of[b.square[move_from(m)]] + 5;
    if (move_is_promotion(m)) return piece_kind_of[move_promoted_piece(m)] - 5;
    return 0;  // a quiet move has no victim; callers value quiet moves otherwise
}

// Whether a capture or promotion belongs with the good captures. Taking a
// piece worth at least the mover cannot lose material, so only the other
// captures pay for an exchange evaluation.
bool capture_is_good(Move m, const Board& b) {
    if (move_is_en_passant(m)) return true;
    bool captures = b.square[move_to(m)] != EMPTY;
    if (move_is_promotion(m)) {
        if (piece_kind_of[move_promoted_piece(m)] != KIND_QUEEN) return false;
        return captures || see_of_move(m, b) >= 0;
    }
    if (piece_value[b.square[move_to(m)]] >= piece_value[b.square[move_from(m)]]) return true;
    return see_of_move(m, b) >= 0;
}

int capture_order_score(Move m, const Board& b) {
    if (move_is_en_passant(m)) return 5 + GOOD_CAPTURE_BONUS;
    return mvv_lva(m, b) + (capture_is_good(m, b) ? GOOD_CAPTURE_BONUS : BAD_CAPTURE_MALUS);
}

// Stable insertion sort, highest value first. The sentinel below every real
// value stops each entry's walk at the end of the list without a bound test;
// an entry passes only strictly greater values, so ties keep generation order.
void movelist_sort(MoveList& list) {
    assert(list.count >= 0 && list.count <= MOVELIST_CAPACITY);
    list.values[list.count] = static_cast<int16_t>(SCORE_SENTINEL);
    for (int i = list.count - 2; i >= 0; i--) {
        Move m = list.moves[i];
        int16_t v = list.values[i];
        int j = i;
        for (; list.values[j + 1] > v; j++) {
            list.moves[j] = list.moves[j + 1];
            list.values[j] = list.values[j + 1];
        }
        list.moves[j] = m;
        list.values[j] = v;
    }
}

// ---------------------------------------------------------------------------
// Scoring of evasion and root lists

void picker_score_evasions(MoveList& list, const Board& b, Move tt_move, int height, const SearchThread& st) {
    Move killer1 = st.killers[height][0];
    Move killer2 = st.killers[height][1];
    for (int i = 0; i < list.count; i++) {
        Move m = list.moves[i];
        int v;
        if (m == tt_move)
            v = SCORE_TRANS_MOVE;
        else if (move_is_tactical(m, b))
            v = capture_order_score(m, b);
        else if (m == killer1)
            v = KILLER1_SCORE;
        else if (m == killer2)
            v = KILLER2_SCORE;
        else
            v = st.history_score[history_slot(m, b)] + QUIET_BASE;
        list.values[i] = static_cast<int16_t>(v);
    }
}

// ---------------------------------------------------------------------------
// Pseudo-legality of moves that were not generated for this position

namespace {

// Castles, promotions and en passant depend on flags and squares that a
// plain geometry test would not see; they are checked against the generator.
bool move_is_generated(Move m, const Board& b) {
    MoveList all;
    movegen_all(all, b);
    return movelist_contains(all, m);
}

// A normal-kind move taken from the table or the killer slots may come from
// another position entirely; it is playable only if the piece on its
// from-square could make it here.
bool normal_move_is_pseudo_legal(Move m, const Board& b) {
    if (move_promotion_field(m) != PROMOTION_KNIGHT) return false;  // a normal move carries no promotion bits
    Square from = move_from(m), to = move_to(m);
    if (from == to) return false;
    Piece piece = b.square[from];
    if (piece == EMPTY || !piece_has_side(piece, b.turn)) return false;
    Piece target = b.square[to];
    if (target != EMPTY && piece_has_side(target, b.turn)) return false;
    int delta = to - from;
    if (piece_is_pawn(piece)) {
        if (square_is_promotion[to]) return false;  // reaching the last rank needs the promotion kind
        int p = pawn_step[b.turn];
        if (target != EMPTY) return delta == p - 1 || delta == p + 1;
        if (delta == p) return true;
        return delta == 2 * p && relative_row(b.turn, from) == ROW_2 && b.square[from + p] == EMPTY;
    }
    if ((delta_attackers(delta) & piece & PIECE_KIND_FLAGS) == 0) return false;
    if (piece & (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK)) {
        int step = delta_step(delta);
        for (Square sq = from + step; sq != to; sq += step)
            if (b.square[sq] != EMPTY) return false;
    }
    return true;
}

bool move_is_pseudo_legal(Move m, const Board& b) {
    if (move_kind(m) != MOVE_NORMAL) return move_is_generated(m, b);
    return normal_move_is_pseudo_legal(m, b);
}

// A killer is a quiet move that cut off at this height elsewhere in the tree.
bool killer_is_playable(Move m, const Board& b) {
    switch (move_kind(m)) {
        case MOVE_CASTLE:
            return move_is_generated(m, b);
        case MOVE_NORMAL:
            return b.square[move_to(m)] == EMPTY && normal_move_is_pseudo_legal(m, b);
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Stages

void list_set_single(MoveList& list, Move a, Move b) {
    list.count = 0;
    if (a != MOVE_NONE) list.moves[list.count++] = a;
    if (b != MOVE_NONE) list.moves[list.count++] = b;
}

// Captures and promotions, then en passant, each valued by victim and attacker.
void generate_tactical(MoveList& list, const Board& b) {
    movegen_captures(list, b);
    if (b.en_passant_square != 0) movelist_add_en_passant(list, b, b.en_passant_square);
    for (int i = 0; i < list.count; i++) list.values[i] = static_cast<int16_t>(mvv_lva(list.moves[i], b));
    movelist_sort(list);
}

void stage_quiet(MovePicker& p) {
    const Board& b = *p.board;
    const SearchThread& st = *p.thread;
    movegen_quiets(p.list, b);
    movegen_castles(p.list, b);
    for (int i = 0; i < p.list.count; i++)
        p.list.values[i] = static_cast<int16_t>(st.history_score[history_slot(p.list.moves[i], b)] + QUIET_BASE);
    movelist_sort(p.list);
}

// Quiescence evasions: tactical moves by plain victim/attacker value (no
// exchange test: in check every reply must be looked at), quiet ones after.
void stage_qs_evasions(MovePicker& p) {
    const Board& b = *p.board;
    p.list.count = 0;
    movegen_evasions(p.list, b, *p.checkers, true, false);
    for (int i = 0; i < p.list.count; i++) {
        Move m = p.list.moves[i];
        p.list.values[i] = static_cast<int16_t>(move_is_tactical(m, b) ? mvv_lva(m, b) : QUIET_BASE);
    }
    movelist_sort(p.list);
}

// Quiet checks, then the castles that are legal and check: a rook landing
// on f1/d1 can give check too, which the quiet-check generator leaves out.
void stage_qs_checks(MovePicker& p) {
    Board& b = *p.board;
    movegen_quiet_checks(p.list, b);
    int start = p.list.count;
    movegen_castles(p.list, b);
    int kept = start;
    for (int i = start; i < p.list.count; i++) {
        Move m = p.list.moves[i];
        if (move_is_legal(m, b) && move_gives_check(m, b)) p.list.moves[kept++] = m;
    }
    p.list.count = kept;
}

// In check every legal reply is generated at once; with a single reply
// there is nothing to order.
void stage_evasions(MovePicker& p) {
    const Board& b = *p.board;
    movegen_evasions(p.list, b, *p.checkers, true, false);
    if (p.list.count >= 2) {
        picker_score_evasions(p.list, b, p.tt_move, p.height, *p.thread);
        movelist_sort(p.list);
    }
}

// Refills the list with the next stage of the sequence; false when the node
// has no more moves. The sequence stays on STAGE_END, so asking again stays
// harmless.
bool picker_run_stage(MovePicker& p) {
    Board& b = *p.board;
    p.next_index = 0;
    p.stage = *p.next_stage;
    switch (p.stage) {
        case STAGE_TRANS:
            list_set_single(p.list, p.tt_move, MOVE_NONE);
            break;
        case STAGE_GOOD_CAPTURES:
            generate_tactical(p.list, b);
            p.bad_capture_count = 0;
            break;
        case STAGE_KILLERS:
            list_set_single(p.list, p.killer1, p.killer2);
            break;
        case STAGE_QUIET:
            stage_quiet(p);
            break;
        case STAGE_BAD_CAPTURES:
            for (int i = 0; i < p.bad_capture_count; i++) p.list.moves[i] = p.bad_captures[i];
            p.list.count = p.bad_capture_count;
            break;
        case STAGE_QS_EVASIONS:
            stage_qs_evasions(p);
            break;
        case STAGE_QS_CAPTURES:
            generate_tactical(p.list, b);
            break;
        case STAGE_QS_CHECKS:
            stage_qs_checks(p);
            break;
        default:  // STAGE_END (STAGE_EVASIONS is run by picker_init)
            p.list.count = 0;
            return false;
    }
    p.next_stage++;
    return true;
}

// Whether the move at hand may be returned. Lists other than evasions hold
// pseudo-legal moves; the legality test runs only on the move about to go out.
bool picker_accepts(MovePicker& p, Move m) {
    Board& b = *p.board;
    switch (p.stage) {
        case STAGE_EVASIONS:
        case STAGE_QS_EVASIONS:
            return true;
        case STAGE_TRANS:
            return move_is_pseudo_legal(m, b) && move_is_legal(m, b);
        case STAGE_GOOD_CAPTURES:
            if (m == p.tt_move) return false;
            if (!capture_is_good(m, b)) {
                assert(p.bad_capture_count < MOVELIST_CAPACITY);
                p.bad_captures[p.bad_capture_count++] = m;  // tried after every quiet move
                return false;
            }
            return move_is_legal(m, b);
        case STAGE_BAD_CAPTURES:
            return move_is_legal(m, b);
        case STAGE_KILLERS:
            return m != p.tt_move && killer_is_playable(m, b) && move_is_legal(m, b);
        case STAGE_QUIET:
            if (m == p.tt_move || m == p.killer1 || m == p.killer2) return false;
            return move_is_legal(m, b);
        case STAGE_QS_CAPTURES:
            // The good-capture rules also drop every under-promotion: quiescence
            // looks at promotions for the queen they win, nothing else.
            return capture_is_good(m, b) && move_is_legal(m, b);
        case STAGE_QS_CHECKS:
            return see_of_move(m, b) >= 0 && move_is_legal(m, b);
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Picker entry points

void picker_init(MovePicker& p, Board& b, const CheckerSet& checkers, int depth, int height, Move tt_move,
                 const SearchThread& st) {
    assert(height >= 0 && height < MAX_HEIGHT);
    p.thread = &st;
    p.depth = depth;
    p.height = height;
    p.tt_move = tt_move;
    p.board = &b;
    p.checkers = &checkers;
    p.killer1 = st.killers[height][0];
    p.killer2 = st.killers[height][1];
    p.next_index = 0;
    p.bad_capture_count = 0;
    p.list.count = 0;
    if (checkers.count == 0) {
        p.stage = STAGE_END;  // nothing listed yet
        p.next_stage = SEQUENCE_NORMAL;
        return;
    }
    // The evasions are listed at once, as the search reads their number;
    // the rest of the sequence follows them.
    static_assert(SEQUENCE_EVASIONS[0] == STAGE_EVASIONS);
    p.stage = STAGE_EVASIONS;
    p.next_stage = SEQUENCE_EVASIONS + 1;
    stage_evasions(p);
}

void picker_init_qs(MovePicker& p, Board& b, const CheckerSet& checkers, const StageCode* sequence) {
    p.thread = nullptr;
    p.depth = 0;
    p.height = 0;
    p.tt_move = MOVE_NONE;
    p.killer1 = p.killer2 = MOVE_NONE;
    p.board = &b;
    p.checkers = &checkers;
    p.next_index = 0;
    p.bad_capture_count = 0;
    p.list.count = 0;
    p.stage = STAGE_END;  // nothing listed yet
    p.next_stage = sequence;
}

Move picker_next(MovePicker& p) {
    for (;;) {
        assert(p.next_index >= 0 && p.next_index <= p.list.count);
        while (p.next_index < p.list.count) {
            Move m = p.list.moves[p.next_index++];
            if (picker_accepts(p, m)) return m;
        }
        if (!picker_run_stage(p)) return MOVE_NONE;
    }
}
