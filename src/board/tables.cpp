// Static tables of the mailbox geometry. Everything here is filled once by
// tables_init() before the first position exists and is read-only afterwards,
// so search threads share it without locking.
#include "board/tables.h"

#include <algorithm>
#include <cstdlib>

#include "board/bits.h"
#include "board/values.h"

namespace tables_storage {

int index_to_square[64];
// Indexed by mailbox square; -1 marks squares off the board.
int square_to_index[256];
uint8_t square_is_promotion[256];
int piece_to_index[256];
int piece_kind_of[256];
int zone_kind_of[256];
int piece_value[256];
const int* piece_steps[256];
// Indexed by a square difference plus DELTA_OFFSET, since differences can be negative.
int delta_ray_step_table[DELTA_SIZE];
int delta_step_table[DELTA_SIZE];
int delta_attackers_table[DELTA_SIZE];
int step_slider_flags_table[35];
int king_distance_table[DELTA_SIZE];
int castle_keep[256];
int line_bit[16];
int rows_below[16];
int rows_upto[16];
int rows_above[16];
int rows_from[16];
int rows_next2[16];
int rows_next3[16];
int fileset_lowest[256];
int fileset_highest[256];
int fileset_count[256];
int fileset_mirror[256];

}  // namespace tables_storage

const int pawn_step[2] = {16, -16};
const int pawn_of[2] = {WHITE_PAWN, BLACK_PAWN};
const int rank_flip[2] = {0, 15};
// A queen carries the bishop and rook flags together, so slider tests on either flag also find
// queens.
const int promotion_flag[4] = {PIECE_FLAG_KNIGHT, PIECE_FLAG_BISHOP, PIECE_FLAG_ROOK,
                               PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK};

// A step is 16 per row plus 1 per file, so 33 is two rows up and one file right. The closing 0
// ends the loops over these lists and must stay last.
const int knight_steps[9] = {-33, -31, -18, -14, 14, 18, 31, 33, 0};
const int bishop_steps[5] = {-17, -15, 15, 17, 0};
const int rook_steps[5] = {-16, -1, 1, 16, 0};
const int queen_steps[9] = {-17, -16, -15, -1, 1, 15, 16, 17, 0};
const int king_steps[9] = {-17, -16, -15, -1, 1, 15, 16, 17, 0};

// The builders write the storage, which their scope names first.
namespace tables_storage {
namespace {

// White and black of a kind stand side by side, so t >> 1 is the kind: entries 6 and 7, the rooks,
// both give 3. Reordering the list would break the builders below.
const Piece ALL_PIECES[PIECE_INDEX_COUNT] = {WHITE_PAWN,  BLACK_PAWN,  WHITE_KNIGHT, BLACK_KNIGHT,
                                             WHITE_BISHOP, BLACK_BISHOP, WHITE_ROOK,  BLACK_ROOK,
                                             WHITE_QUEEN, BLACK_QUEEN, WHITE_KING,   BLACK_KING};

void tables_init_squares() {
    for (int sq = 0; sq < 256; sq++) {
        square_to_index[sq] = -1;
        square_is_promotion[sq] = 0;
    }
    for (int i = 0; i < 64; i++) {
        // The low three bits of i are the file and the rest the row: i = 28 gives file index 8 and
        // row index 7, the square e4.
        Square sq = square_at((i & 7) + FILE_A, (i >> 3) + ROW_1);
        index_to_square[i] = sq;
        square_to_index[sq] = i;
        // Both end rows are marked for both colours. One table is enough, as a pawn never stands
        // on its own side's first row.
        if (square_row(sq) == ROW_1 || square_row(sq) == ROW_8) square_is_promotion[sq] = 1;
    }
}

void tables_init_pieces() {
    for (int p = 0; p < 256; p++) {
        piece_to_index[p] = -1;
        piece_kind_of[p] = -1;
        piece_steps[p] = nullptr;
    }
    for (int t = 0; t < PIECE_INDEX_COUNT; t++) {
        piece_to_index[ALL_PIECES[t]] = t;
        piece_kind_of[ALL_PIECES[t]] = t >> 1;
    }
    const int* steps_by_kind[6] = {nullptr, knight_steps, bishop_steps, rook_steps, queen_steps, king_steps};
    // Starts at 2 to pass over the two pawns, whose steps depend on colour; their entry stays null
    // like that of codes that are no piece.
    for (int t = 2; t < PIECE_INDEX_COUNT; t++) piece_steps[ALL_PIECES[t]] = steps_by_kind[t >> 1];
}

// Bit 0 stands for mailbox index 4 (file a or rank 1), bit 7 for index 11.
int fileset_range(int lo, int hi) {
    // Indices off the board are dropped and lo > hi gives the empty set, so callers need not clip:
    // for rows_next3[9] the range 10 to 12 keeps 10 and 11, bits 6 and 7, which is 192.
    int set = 0;
    for (int f = lo; f <= hi; f++)
        if (f >= 4 && f <= 11) set |= 1 << (f - 4);
    return set;
}

void tables_init_filesets() {
    for (int f = 0; f < 16; f++) {
        bool on = f >= 4 && f <= 11;
        line_bit[f] = on ? fileset_range(f, f) : 0;
        rows_below[f] = on ? fileset_range(4, f - 1) : 0;
        rows_upto[f] = on ? fileset_range(4, f) : 0;
        rows_above[f] = on ? fileset_range(f + 1, 11) : 0;
        rows_from[f] = on ? fileset_range(f, 11) : 0;
        rows_next2[f] = on ? fileset_range(f + 1, f + 2) : 0;
        rows_next3[f] = on ? fileset_range(f + 1, f + 3) : 0;
    }
    for (int set = 0; set < 256; set++) {
        // The empty set keeps these starting values, so its lowest (11) lies above its highest
        // (4); test the count or the set before using either.
        fileset_lowest[set] = 11;
        fileset_highest[set] = 4;
        fileset_count[set] = 0;
        fileset_mirror[set] = 0;
        // Runs downwards so that the last write is the lowest bit; the upward loop below leaves
        // the highest the same way. Set 6 (bits 1 and 2) gives lowest 5, highest 6, count 2 and
        // mirror 96.
        for (int bit = 7; bit >= 0; bit--)
            if (set & (1 << bit)) fileset_lowest[set] = bit + 4;
        for (int bit = 0; bit < 8; bit++) {
            if (!(set & (1 << bit))) continue;
            fileset_highest[set] = bit + 4;
            fileset_count[set]++;
            fileset_mirror[set] |= 1 << (7 - bit);
        }
    }
}

void tables_init_values() {
    // Codes that are no piece get -1, while EMPTY and EDGE get 0 and so add nothing to an exchange
    // sum. Both colours of a kind share one positive value.
    for (int p = 0; p < 256; p++) piece_value[p] = -1;
    piece_value[EMPTY] = 0;
    piece_value[EDGE] = 0;
    for (int t = 0; t < PIECE_INDEX_COUNT; t++) piece_value[ALL_PIECES[t]] = PIECE_VALUES[t >> 1].exchange;
}

void tables_init_king_distance() {
    for (int d = 0; d < DELTA_SIZE; d++) king_distance_table[d] = -1;
    // File differences stay within 7 either way, less than half a row of 16, so no two (dr, df)
    // pairs share an entry. A knight's 33 is dr 2, df 1 and gives distance 2; differences
    // impossible on the board keep -1.
    for (int dr = -7; dr <= 7; dr++)
        for (int df = -7; df <= 7; df++)
            king_distance_table[dr * 16 + df + DELTA_OFFSET] = std::max(std::abs(dr), std::abs(df));
}

// One slider direction: every multiple k * s up to the board's width lies on
// the line, so a single lookup tells whether a from/to pair can be a ray.
void tables_mark_ray(int s, int flag) {
    // Steps run from -17 to 17, so adding 17 maps them to 0 to 34, the table's 35 entries.
    step_slider_flags_table[s + 17] |= flag;
    for (int k = 1; k <= 7; k++) {
        int d = k * s + DELTA_OFFSET;
        // Stores the single step of the line: with s = 17, a difference of 51 (k = 3) gives 17.
        // The opposite direction is marked by its own call with -s.
        delta_ray_step_table[d] = s;
        delta_step_table[d] = s;
        delta_attackers_table[d] |= flag;
    }
}

void tables_init_deltas() {
    // Cleared before marking, because the flags are gathered with |= from several pieces.
    for (int d = 0; d < DELTA_SIZE; d++) {
        delta_ray_step_table[d] = 0;
        delta_step_table[d] = 0;
        delta_attackers_table[d] = 0;
    }
    for (int s = 0; s < 35; s++) step_slider_flags_table[s] = 0;
    for (int i = 0; bishop_steps[i] != 0; i++) tables_mark_ray(bishop_steps[i], PIECE_FLAG_BISHOP);
    for (int i = 0; rook_steps[i] != 0; i++) tables_mark_ray(rook_steps[i], PIECE_FLAG_ROOK);
    for (int i = 0; knight_steps[i] != 0; i++) {
        int d = knight_steps[i] + DELTA_OFFSET;
        // Knight jumps enter only the step table. Their ray step stays 0, since no line of squares
        // lies between the two ends.
        delta_step_table[d] = knight_steps[i];
        delta_attackers_table[d] |= PIECE_FLAG_KNIGHT;
    }
    // A white pawn captures up-left and up-right, a black one down.
    delta_attackers_table[15 + DELTA_OFFSET] |= PIECE_FLAG_WHITE_PAWN;
    delta_attackers_table[17 + DELTA_OFFSET] |= PIECE_FLAG_WHITE_PAWN;
    delta_attackers_table[-15 + DELTA_OFFSET] |= PIECE_FLAG_BLACK_PAWN;
    delta_attackers_table[-17 + DELTA_OFFSET] |= PIECE_FLAG_BLACK_PAWN;
    // Adds to the flags already there: difference 17 ends up with the bishop, white pawn and king
    // flags. These are attacks by geometry alone; whether a longer ray is blocked must be tested
    // on the board.
    for (int i = 0; king_steps[i] != 0; i++) delta_attackers_table[king_steps[i] + DELTA_OFFSET] |= PIECE_FLAG_KING;
}

void tables_init_zone_kinds() {
    // Pawns and kings keep -1, as do codes that are no piece, so check the kind before using it as
    // an index.
    for (int p = 0; p < 256; p++) zone_kind_of[p] = -1;
    zone_kind_of[WHITE_KNIGHT] = zone_kind_of[BLACK_KNIGHT] = ZONE_KNIGHT;
    zone_kind_of[WHITE_BISHOP] = zone_kind_of[BLACK_BISHOP] = ZONE_BISHOP;
    zone_kind_of[WHITE_ROOK] = zone_kind_of[BLACK_ROOK] = ZONE_ROOK;
    zone_kind_of[WHITE_QUEEN] = zone_kind_of[BLACK_QUEEN] = ZONE_QUEEN;
}

// A move from or to a king or rook home square loses the rights that depend on it.
void tables_init_castle_keep() {
    // The masks combine by AND over both ends of a move: a rook going from h1 to h8 leaves 14 & 11
    // = 10, the two long rights. Squares with 15 change nothing.
    for (int sq = 0; sq < 256; sq++) castle_keep[sq] = 15;
    castle_keep[A1] = 15 & ~CASTLE_WHITE_LONG;                         // 13
    castle_keep[E1] = 15 & ~(CASTLE_WHITE_SHORT | CASTLE_WHITE_LONG);  // 12
    castle_keep[H1] = 15 & ~CASTLE_WHITE_SHORT;                        // 14
    castle_keep[A8] = 15 & ~CASTLE_BLACK_LONG;                         // 7
    castle_keep[E8] = 15 & ~(CASTLE_BLACK_SHORT | CASTLE_BLACK_LONG);  // 3
    castle_keep[H8] = 15 & ~CASTLE_BLACK_SHORT;                        // 11
}

}  // namespace
}  // namespace tables_storage

void tables_init() {
    tables_storage::tables_init_squares();
    tables_storage::tables_init_pieces();
    tables_storage::tables_init_filesets();
    tables_storage::tables_init_values();
    tables_storage::tables_init_king_distance();
    tables_storage::tables_init_deltas();
    tables_storage::tables_init_zone_kinds();
    tables_storage::tables_init_castle_keep();
    bits_init();
}
