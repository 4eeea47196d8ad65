// The occupancy tables, built once before the first position exists and only
// read afterwards, so search threads share them without locking.
#include "board/bits.h"

#include "board/tables.h"

namespace bits_storage {

uint64_t square_bit[256];
uint64_t between_bits[64][64];
uint64_t ray_bits[DIRECTION_COUNT][64];
uint64_t reach_bits[REACH_COUNT][64];
// Indexed by a bits_nearest result plus one: -1 lands in slot 0, 64 in slot 65, and squares fill 1
// to 64.
int nearest_square_table[66];
uint64_t nearest_bit_table[66];
uint64_t ray_stop_table[DIRECTION_COUNT][66];
int step_direction_table[35];

}  // namespace bits_storage

// The builder writes the storage, which its scope names first.
namespace bits_storage {
namespace {

// Order matters: the ray walk reads square_bit, and ray_stop_table is derived from finished
// ray_bits.
void bits_build() {
    for (int sq = 0; sq < 256; sq++) square_bit[sq] = 0;
    for (int i = 0; i < 64; i++) square_bit[index_to_square[i]] = uint64_t{1} << i;
    // Steps -17 to 17 map to slots 0 to 34; -1 marks a non-queen step, which step_direction
    // asserts against.
    for (int& d : step_direction_table) d = -1;
    for (int i = 0; i < 64; i++) nearest_square_table[i + 1] = index_to_square[i];
    nearest_square_table[0] = nearest_square_table[65] = 0;
    for (int i = 0; i < 64; i++) nearest_bit_table[i + 1] = uint64_t{1} << i;
    nearest_bit_table[0] = nearest_bit_table[65] = 0;
    for (int d = 0; d < DIRECTION_COUNT; d++) step_direction_table[queen_steps[d] + 17] = d;
    // Pairs sharing no line stay empty, so attack_line_open accepts a knight's step.
    for (int i = 0; i < 64; i++)
        for (int j = 0; j < 64; j++) between_bits[i][j] = 0;
    for (int i = 0; i < 64; i++) {
        Square from = index_to_square[i];
        for (int d = 0; d < DIRECTION_COUNT; d++) {
            int step = queen_steps[d];
            uint64_t passed = 0;
            Square sq = from + step;
            for (; square_is_on_board(sq); sq += step) {
                // Stored before sq joins passed, which excludes both ends: from a1 eastward, b1
                // gets 0, c1 gets 2, d1 gets 6.
                between_bits[i][square_to_index[sq]] = passed;
                passed |= square_bit[sq];
            }
            ray_bits[d][i] = passed;
        }
    }
    for (int d = 0; d < DIRECTION_COUNT; d++) {
        // An empty ray removes nothing in bits_ray_empties, leaving the whole ray.
        ray_stop_table[d][0] = ray_stop_table[d][65] = 0;
        for (int i = 0; i < 64; i++) ray_stop_table[d][i + 1] = ray_bits[d][i] | (uint64_t{1} << i);
    }
    constexpr int REACH_FLAGS[REACH_COUNT] = {PIECE_FLAG_KNIGHT, PIECE_FLAG_BISHOP, PIECE_FLAG_ROOK, PIECE_FLAG_KING};
    for (int r = 0; r < REACH_COUNT; r++)
        for (int t = 0; t < 64; t++) {
            reach_bits[r][t] = 0;
            // Blockers are ignored here; attack_piece_set tests sliders against between_bits
            // afterwards.
            for (int f = 0; f < 64; f++)
                if (f != t && (delta_attackers(index_to_square[t] - index_to_square[f]) & REACH_FLAGS[r]))
                    reach_bits[r][t] |= square_bit[index_to_square[f]];
        }
}

}  // namespace
}  // namespace bits_storage

// The square mappings and delta_attackers must be usable before this call.
void bits_init() { bits_storage::bits_build(); }
