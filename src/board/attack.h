// Attack geometry on the mailbox: attacked squares, checkers, pins. Every test
// only reads the board.
#pragma once

#include "board/bits.h"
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
// The same with the sliders' lines judged on `occupied` rather than the
// board's squares: pieces about to move can be lifted out of the way.
bool square_attacked_through(const Board& b, Square to, int colour, uint64_t occupied);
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

// Every square strictly between the two (0..63 indices) is empty; the two
// must share a line (or be a knight's or king's step apart).
inline bool attack_line_open(const Board& b, int from_index, int to_index) {
    return (between_bits[from_index][to_index] & b.occupied) == 0;
}

// The same for two mailbox squares.
inline bool attack_ray_open(const Board& b, Square from, Square to) {
    return attack_line_open(b, square_to_index[from], square_to_index[to]);
}

// The pieces of `colour` whose kind reaches `to` on an empty board (pawns
// aside), as square bits: the sliders among them still need an open line.
struct ReachSets {
    uint64_t steppers;  // knights and the king: they reach in one step
    uint64_t sliders;
};

inline ReachSets attack_reach_sets(const Board& b, Square to, int colour) {
    const int t = square_to_index[to];
    const uint64_t queens = b.piece_bits[2 * KIND_QUEEN + colour];
    const uint64_t diagonal = (b.piece_bits[2 * KIND_BISHOP + colour] | queens) & reach_bits[REACH_DIAGONAL][t];
    const uint64_t line = (b.piece_bits[2 * KIND_ROOK + colour] | queens) & reach_bits[REACH_LINE][t];
    return {(b.piece_bits[2 * KIND_KNIGHT + colour] & reach_bits[REACH_KNIGHT][t]) |
                (b.piece_bits[2 * KIND_KING + colour] & reach_bits[REACH_KING][t]),
            diagonal | line};
}

// The pieces of `colour` (pawns aside) that attack `to`, as square bits.
inline uint64_t attack_piece_set(const Board& b, Square to, int colour) {
    const ReachSets r = attack_reach_sets(b, to, colour);
    const int t = square_to_index[to];
    uint64_t found = r.steppers;
    for (uint64_t s = r.sliders; s; s &= s - 1) {
        const int i = std::countr_zero(s);
        found |= uint64_t{attack_line_open(b, i, t)} << i;
    }
    return found;
}

// The piece on `from` attacks `to`: its kind fits the square difference and,
// for a slider, every cell in between is empty (knights and kings reach in one
// step). Pawns are tested by their two capture squares instead.
inline bool attack_piece_reaches(const Board& b, Square from, Square to) {
    return (delta_attackers(to - from) & b.square[from]) && attack_ray_open(b, from, to);
}

// First non-empty cell met walking from `from` by `step`: the nearest
// occupied square of the ray, or cell 0 (border, like the cell a walk would
// stop at) when the ray is empty.
inline Square attack_first_occupied(const Board& b, Square from, int step) {
    assert(square_is_on_board(from));
    uint64_t hits = ray_bits[step_direction(step)][square_to_index[from]] & b.occupied;
    return bits_nearest_square(bits_nearest(hits, step));
}
