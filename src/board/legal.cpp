// Legality and mate tests, and the legal move list.
#include "board/legal.h"

#include "board/tables.h"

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

void movegen_legal(MoveList& list, Board& b) {
    CheckerSet checkers;
    checkers_compute(b, checkers);
    if (checkers.count > 0) {
        movegen_evasions(list, b, checkers, true, false);
        return;
    }
    PinSet pins;
    pins_compute(b, b.turn, pins);
    movegen_all_legal(list, b, pins);
}
