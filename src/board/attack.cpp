// Attack, check and pin tests. Nothing here keeps attack maps: the pieces
// whose kind could reach a square come from the piece sets at once, and only
// a slider among them needs the line between tested.
#include "board/attack.h"

#include "board/move_code.h"
#include "board/tables.h"

namespace {

// The lines of the sliders are judged on `occupied`, which callers may
// have lifted pieces from.
inline bool attacked_on(const Board& b, Square to, int colour, uint64_t occupied) {
    int pawn = pawn_of[colour];
    int behind = to - pawn_step[colour];
    if (b.square[behind + 1] == pawn || b.square[behind - 1] == pawn) return true;
    const ReachSets r = attack_reach_sets(b, to, colour);
    if (r.steppers) return true;
    const int t = square_to_index[to];
    for (uint64_t s = r.sliders; s; s &= s - 1)
        if ((between_bits[std::countr_zero(s)][t] & occupied) == 0) return true;
    return false;
}

}  // namespace

bool square_attacked_by(const Board& b, Square to, int colour) { return attacked_on(b, to, colour, b.occupied); }

bool square_attacked_through(const Board& b, Square to, int colour, uint64_t occupied) {
    return attacked_on(b, to, colour, occupied);
}

bool board_in_check(const Board& b) {
    return square_attacked_by(b, board_king(b, b.turn), b.turn ^ 1);
}

bool square_is_pinned(const Board& b, Square sq, int colour) {
    Square king = board_king(b, colour);
    int s = delta_ray_step(king - sq);
    if (s == 0) return false;
    if (attack_first_occupied(b, sq, s) != king) return false;
    Piece behind = b.square[attack_first_occupied(b, sq, -s)];
    return piece_has_side(behind, colour ^ 1) && (behind & step_slider_flags(s));
}

void checkers_scan(const Board& b, CheckerSet& checkers) {
    int me = b.turn;
    int opp = me ^ 1;
    Square king = board_king(b, me);
    int n = 0;
    int pawn = pawn_of[opp];
    Square behind = king - pawn_step[opp];
    if (b.square[behind + 1] == pawn) {
        checkers.square[n] = behind + 1;
        checkers.step[n++] = 0;
    }
    if (b.square[behind - 1] == pawn) {
        checkers.square[n] = behind - 1;
        checkers.step[n++] = 0;
    }
    for (const int* p = b.piece_list[opp]; *p && n < 2; ++p) {
        Square from = *p;
        if (!attack_piece_reaches(b, from, king)) continue;
        Piece piece = b.square[from];
        checkers.square[n] = from;
        // The step points from the king towards a sliding checker, so that
        // evasions can forbid the king's retreat along the same ray.
        checkers.step[n++] = (piece & (PIECE_FLAG_KNIGHT | PIECE_FLAG_KING)) ? 0 : -delta_step(king - from);
    }
    checkers.count = n;
    checkers.square[n] = 0;
    checkers.step[n] = 0;
}

// Found from the enemy sliders rather than from the king's eight rays: one
// table lookup rejects most pieces, and a pin needs a slider on the line.
// The piece list runs king, queens, rooks, bishops, knights, so the first
// knight ends the sliders.
void pins_compute(const Board& b, int colour, PinSet& pins) {
    Square king = board_king(b, colour);
    int n = 0;
    for (const int* q = b.piece_list[colour ^ 1] + 1; *q; ++q) {
        Square from = *q;
        Piece slider = b.square[from] & (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK);
        if (slider == 0) break;
        if (!(delta_attackers(from - king) & slider)) continue;
        int step = delta_step(from - king);
        Square first = attack_first_occupied(b, king, step);
        if (!piece_has_side(b.square[first], colour) || attack_first_occupied(b, first, step) != from) continue;
        pins.square[n] = first;
        pins.step[n++] = -step;
    }
    pins.count = n;
}

namespace {

// The side that moved left no check standing, so a checker now is either the
// piece that arrived on `to` or a slider whose line ran through `from`.
void checkers_after_move(const Board& b, Move m, CheckerSet& checkers) {
    Square king = board_king(b, b.turn);
    Square from = move_from(m), to = move_to(m);
    Piece moved = b.square[to];
    int n = 0;
    if (attack_piece_reaches(b, to, king)) {
        bool slider = !piece_is_pawn(moved) && !(moved & (PIECE_FLAG_KNIGHT | PIECE_FLAG_KING));
        checkers.square[n] = to;
        checkers.step[n++] = slider ? -delta_step(king - to) : 0;
    }
    int s = delta_ray_step(from - king);
    if (s != 0) {
        Square sq = attack_first_occupied(b, king, s);
        Piece p = b.square[sq];
        if (sq != to && piece_has_side(p, b.turn ^ 1) && (p & step_slider_flags(s))) {
            // Pawns come first, then pieces in piece-list order.
            int at = n;
            if (n == 1 && !piece_is_pawn(moved) && b.list_index[sq] < b.list_index[to]) {
                checkers.square[1] = checkers.square[0];
                checkers.step[1] = checkers.step[0];
                at = 0;
            }
            checkers.square[at] = sq;
            checkers.step[at] = s;
            n++;
        }
    }
    checkers.count = n;
    checkers.square[n] = 0;
    checkers.step[n] = 0;
}

#ifndef NDEBUG
bool checker_sets_equal(const CheckerSet& a, const CheckerSet& b) {
    if (a.count != b.count) return false;
    for (int k = 0; k <= a.count; ++k)
        if (a.square[k] != b.square[k] || a.step[k] != b.step[k]) return false;
    return true;
}
#endif

}  // namespace

// Castling moves two pieces and en passant empties a third square: those,
// a pass and a set-up board are scanned in full.
void checkers_compute(const Board& b, CheckerSet& checkers) {
    Move m = static_cast<Move>(b.last_move);
    int kind = move_kind(m);
    if (m == MOVE_NONE || m == MOVE_NULL || kind == MOVE_CASTLE || kind == MOVE_EN_PASSANT) {
        checkers_scan(b, checkers);
        return;
    }
    checkers_after_move(b, m, checkers);
#ifndef NDEBUG
    CheckerSet scanned;
    checkers_scan(b, scanned);
    assert(checker_sets_equal(checkers, scanned));
#endif
}

bool king_is_cornered(const Board& b, int colour) {
    if (b.pawn_count[colour] != 0) return false;
    Square king = board_king(b, colour);
    if (king != A1 && king != H1 && king != A8 && king != H8) return false;
    for (const int* s = king_steps; *s; ++s) {
        Piece target = b.square[king + *s];
        if (target == EDGE || piece_has_side(target, colour)) continue;
        if (!square_attacked_by(b, king + *s, colour ^ 1)) return false;
    }
    return true;
}
