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

// The pins are found once for the whole list; only king moves (the square
// test) and en passant (played) are looked at one by one.
void movegen_legal(MoveList& list, Board& b) {
    CheckerSet checkers;
    checkers_compute(b, checkers);
    if (checkers.count > 0) {
        movegen_evasions(list, b, checkers, true, false);
        return;
    }
    movegen_all(list, b);
    int me = b.turn;
    Square king = board_king(b, me);
    PinSet pins;
    pins_compute(b, me, pins);
    int kept = 0;
    for (int i = 0; i < list.count; ++i) {
        Move m = list.moves[i];
        Square from = move_from(m);
        bool legal = true;
        if (from == king) {
            legal = !square_attacked_by(b, move_to(m), me ^ 1);
        } else if (move_is_en_passant(m)) {
            legal = move_is_legal(m, b);
        } else {
            for (int k = 0; k < pins.count; ++k) {
                if (pins.square[k] == from) legal = delta_ray_step(king - move_to(m)) == pins.step[k];
            }
        }
        list.moves[kept] = m;
        kept += legal;
    }
    list.count = kept;
}
