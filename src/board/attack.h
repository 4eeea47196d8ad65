// Attack geometry on the mailbox: attacked squares, checkers, pins. Every test
// only reads the board.
#pragma once

#include "board/position.h"
#include "board/tables.h"

struct CheckerSet {
    int count;
    int square[3];
    int step[3];
};

// The pieces of one side pinned to their king, each with the step from it
// towards the king: a pinned piece may only move along that line.
struct PinSet {
    int count;
    Square square[8];
    int step[8];
};

bool square_attacked_by(const Board& b, Square to, int colour);
bool board_in_check(const Board& b);
bool square_is_pinned(const Board& b, Square sq, int colour);
// The checkers of the side to move: pawns first, then pieces in piece-list
// order, each with the step from the king towards a sliding checker (0 for a
// knight or pawn), the entry after the last zeroed. Worked out from the last
// move's squares when the board knows it, else by checkers_scan.
void checkers_compute(const Board& b, CheckerSet& checkers);
// The same answer from a scan of every enemy piece.
void checkers_scan(const Board& b, CheckerSet& checkers);
void pins_compute(const Board& b, int colour, PinSet& pins);
bool king_is_cornered(const Board& b, int colour);

// The pieces of a zero-terminated list whose kind fits the square difference
// to `to`, kept in list order, their count returned; whether the ray between
// is open is left to the caller. The kind test fails for most pieces in no
// pattern a branch predictor learns, so the list is filtered without a branch
// per piece.
inline int attack_candidates(const Board& b, const int* list, Square to, Square* out) {
    int n = 0;
    for (; *list; ++list) {
        Square from = *list;
        out[n] = from;
        n += (delta_attackers(to - from) & b.square[from]) != 0;
    }
    return n;
}

// Every cell strictly between `from` and `to` is empty; the two squares must
// share a line (or be a knight's or king's step apart).
inline bool attack_ray_open(const Board& b, Square from, Square to) {
    int step = delta_step(to - from);
    Square sq = from + step;
    while (sq != to) {
        if (b.square[sq] != EMPTY) return false;
        sq += step;
    }
    return true;
}

// The piece on `from` attacks `to`: its kind fits the square difference and,
// for a slider, every cell in between is empty (knights and kings reach in one
// step). Pawns are tested by their two capture squares instead.
inline bool attack_piece_reaches(const Board& b, Square from, Square to) {
    return (delta_attackers(to - from) & b.square[from]) && attack_ray_open(b, from, to);
}

// First non-empty cell met walking from `from` by `step`; the EDGE border stops every walk.
inline Square attack_first_occupied(const Board& b, Square from, int step) {
    Square sq = from + step;
    while (b.square[sq] == EMPTY) sq += step;
    return sq;
}
