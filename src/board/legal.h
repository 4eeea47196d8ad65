// Legality: the tests that play a move to see what it does, the mate test by
// the evasion generator, and the legal move list. They sit above the move
// generators, which are told the checkers or pins when asked for legal moves.
#pragma once

#include "board/attack.h"
#include "board/move.h"
#include "board/movegen.h"

// Whether a pseudo-legal move is legal (leaves its own king safe); requires
// the side to move not to be in check. Inline: the move picker runs it on
// every move it hands out.
// Takes a mutable board because en passant is tested by making the move.
inline bool move_is_legal(Move m, Board& b) {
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

bool move_gives_check(Move m, Board& b);
// The side to move is in check and has no legal evasion.
bool board_is_checkmate(Board& b);
// The legal moves of the position in generation order: legal evasions when in
// check, otherwise the pseudo-legal moves that pass the legality test.
void movegen_legal(MoveList& list, Board& b);
