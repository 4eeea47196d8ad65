// Occupancy bit sets beside the mailbox: bit i stands for square
// index_to_square[i] (a1 = bit 0, h8 = bit 63). A ray walk on the mailbox
// ends at a point no branch predictor can guess; the first piece on a ray is
// instead the lowest or highest bit of the ray's squares that are occupied.
#pragma once

#include <bit>
#include <cassert>

#include "board/types.h"

// The eight line directions in the order of queen_steps.
constexpr int DIRECTION_COUNT = 8;

// The piece kinds by the way they reach a square (queens take both lines).
enum ReachKind { REACH_KNIGHT, REACH_DIAGONAL, REACH_LINE, REACH_KING, REACH_COUNT };

namespace bits_storage {
extern uint64_t square_bit[256];
extern uint64_t between_bits[64][64];
extern uint64_t ray_bits[DIRECTION_COUNT][64];
extern uint64_t reach_bits[REACH_COUNT][64];
extern int nearest_square_table[66];
extern uint64_t nearest_bit_table[66];
extern uint64_t ray_stop_table[DIRECTION_COUNT][66];
extern int step_direction_table[35];
}  // namespace bits_storage

// The square's bit; 0 for a border cell.
inline constexpr const uint64_t (&square_bit)[256] = bits_storage::square_bit;
// The squares strictly between two squares of one line, by 0..63 index;
// empty for squares on no common line.
inline constexpr const uint64_t (&between_bits)[64][64] = bits_storage::between_bits;
// Every square from (not including) a square to the board's edge along a direction.
inline constexpr const uint64_t (&ray_bits)[DIRECTION_COUNT][64] = bits_storage::ray_bits;
// The squares from which a piece of the kind would reach the square on an
// empty board: the same relation as delta_attackers, as a set.
inline constexpr const uint64_t (&reach_bits)[REACH_COUNT][64] = bits_storage::reach_bits;

// The direction of a constant step, for walks unrolled by step.
constexpr int direction_of_step(int step) {
    return step == -17 ? 0 : step == -16 ? 1 : step == -15 ? 2 : step == -1 ? 3 : step == 1 ? 4 : step == 15 ? 5 : step == 16 ? 6 : 7;
}

inline int step_direction(int step) {
    assert(step >= -17 && step <= 17 && bits_storage::step_direction_table[step + 17] >= 0);
    return bits_storage::step_direction_table[step + 17];
}

// A positive mailbox step raises the square index, so the nearest square on
// its ray is the lowest set bit; a negative step's is the highest. An empty
// set gives 64 or -1, which bits_nearest_square takes without a branch.
inline int bits_nearest(uint64_t set, int step) {
    return step > 0 ? std::countr_zero(set) : 63 - std::countl_zero(set);
}

// The mailbox square of a bits_nearest result; cell 0 (a border cell) for
// an empty set, so reading the board there finds EDGE as a ray walk would.
inline Square bits_nearest_square(int nearest) {
    assert(nearest >= -1 && nearest <= 64);
    return bits_storage::nearest_square_table[nearest + 1];
}

// The bit of a bits_nearest result; none for an empty set.
inline uint64_t bits_nearest_bit(int nearest) {
    assert(nearest >= -1 && nearest <= 64);
    return bits_storage::nearest_bit_table[nearest + 1];
}

// The squares of a ray from its nearest piece on (that piece's square
// included) to the edge, by the direction and the bits_nearest result;
// none for an empty ray.
inline uint64_t bits_ray_stop(int direction, int nearest) {
    assert(nearest >= -1 && nearest <= 64);
    return bits_storage::ray_stop_table[direction][nearest + 1];
}

// The empty squares of a ray up to its first piece: where a slider moving
// along it can stop without capturing.
template <int STEP>
inline uint64_t bits_ray_empties(uint64_t occupied, int index) {
    constexpr int D = direction_of_step(STEP);
    const uint64_t ray = ray_bits[D][index];
    return ray & ~bits_ray_stop(D, bits_nearest(ray & occupied, STEP));
}

void bits_init();
