// Attack, check, pin and legality tests. Nothing here keeps attack maps: one
// delta_attackers lookup rejects almost every piece at once, and only a piece
// whose kind fits the square difference walks its ray to see whether it is open.
#include "board/attack.h"

#include "board/move.h"
#include "board/movegen.h"
#include "board/tables.h"

bool square_attacked_by(const Board& b, Square to, int colour) {
    int pawn = pawn_of[colour];
    int behind = to - pawn_step[colour];
    if (b.square[behind + 1] == pawn || b.square[behind - 1] == pawn) return true;
    for (const int* p = b.piece_list[colour]; *p; ++p) {
        if (attack_piece_reaches(b, *p, to)) return true;
    }
    return false;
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

void checkers_compute(const Board& b, CheckerSet& checkers) {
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

bool move_is_legal(Move m, Board& b) {
    int me = b.turn;
    int opp = me ^ 1;
    Square from = move_from(m);
    Square to = move_to(m);
    if (move_is_en_passant(m)) {
        // Two pawns leave one rank at once, which no pin test sees: play it.
        UndoRecord u;
        move_make(b, m, u);
        bool safe = !square_attacked_by(b, board_king(b, me), opp);
        move_unmake(b, m, u);
        return safe;
    }
    Square king = board_king(b, me);
    // The king still stands on `from`; since it is not in check, no enemy ray
    // runs through `from` to `to`, so the square test needs no board change.
    if (from == king) return !square_attacked_by(b, to, opp);
    int s = delta_ray_step(king - from);
    if (s == 0) return true;
    if (attack_first_occupied(b, from, s) != king) return true;
    Piece behind = b.square[attack_first_occupied(b, from, -s)];
    if (!piece_has_side(behind, opp) || !(behind & step_slider_flags(s))) return true;
    // Pinned: only moves along the pin line (the capture of the pinner included) stay legal.
    return delta_ray_step(king - to) == s;
}

bool move_gives_check(Move m, Board& b) {
    int me = b.turn;
    Square king = board_king(b, me ^ 1);
    if (move_kind(m) != MOVE_NORMAL) {
        // Castling checks with the rook, promotions with a new piece, en passant
        // may uncover a line through the captured pawn: play them.
        UndoRecord u;
        move_make(b, m, u);
        bool check = square_attacked_by(b, king, me);
        move_unmake(b, m, u);
        return check;
    }
    Square from = move_from(m);
    Square to = move_to(m);
    Piece piece = b.square[from];
    int delta = king - to;
    if (delta_attackers(delta) & piece) {
        int step = delta_step(delta);
        Square sq = to + step;
        while (b.square[sq] == EMPTY) sq += step;
        if (sq == king) return true;
    }
    int s = delta_ray_step(king - from);
    if (s != 0 && attack_first_occupied(b, from, s) == king) {
        Piece behind = b.square[attack_first_occupied(b, from, -s)];
        if (piece_has_side(behind, me) && (behind & step_slider_flags(s))) return delta_ray_step(king - to) != s;
    }
    return false;
}

bool board_is_checkmate(Board& b) {
    CheckerSet checkers;
    checkers_compute(b, checkers);
    if (checkers.count == 0) return false;
    MoveList unused;
    unused.count = 0;
    return !movegen_evasions(unused, b, checkers, true, true);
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
