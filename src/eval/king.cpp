// King safety of an exposed king (the opponent still has a queen and another
// piece): the pawn shelter in front of it, the enemy pawns storming it, and
// the enemy pieces that reach its neighbourhood. Opening score only: once
// the queens are off a king is a fighting piece.
#include "eval/king.h"

#include <bit>
#include <cstdint>

#include "board/tables.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pieces.h"
#include "eval/settings.h"

const int attack_weight_scale[16] = {0, 0, 128, 192, 224, 240, 248, 252, 254, 255, 256, 256, 256, 256, 256, 256};

namespace {

constexpr int ALL_RANKS = 0xFF;
constexpr int EMPTY_SHELTER = 11;  // a wall with every pawn at home still leaves a little to wish for
constexpr int ATTACK_UNIT_VALUE = 20;

// 0 for an own pawn on the second rank, growing with the square of its
// distance up the file, 36 for no pawn (within the ranks of `mask`).
int shelter(const Board& b, int me, int file, int mask) {
    int d = ROW_8 - fileset_lowest[b.pawn_files[me][file] & mask];
    return 36 - d * d;
}

// An enemy pawn on its fourth to sixth rank opens lines as it comes (the
// rows are counted from its own side).
int storm(const Board& b, int me, int file) {
    switch (fileset_highest[b.pawn_files[me ^ 1][file]]) {
        case ROW_4: return 10;
        case ROW_5: return 20;
        case ROW_6: return 30;
        default: return 0;
    }
}

bool file_exists(int file) { return file >= FILE_A && file <= FILE_H; }

// Storm on the king's file and its neighbours.
int storm_around(const Board& b, int me, int file) {
    int s = 0;
    for (int f = file - 1; f <= file + 1; f++)
        if (file_exists(f)) s += storm(b, me, f);
    return s;
}

// The king's own file counts twice; a shelter of 0 is still scored 11.
int shelter_around(const Board& b, int me, int file, int mask) {
    int s = 2 * shelter(b, me, file, mask);
    if (file_exists(file - 1)) s += shelter(b, me, file - 1, mask);
    if (file_exists(file + 1)) s += shelter(b, me, file + 1, mask);
    return s == 0 ? EMPTY_SHELTER : s;
}

// A castled king behind an unbroken wall (or a fianchetto) needs no shelter
// score. Ranks are counted from `me`'s side.
bool shelter_intact(const Board& b, int me, int king) {
    auto pawn = [&](int file, int row) { return b.square[relative_square(me, file, row)] == pawn_of[me]; };
    int file = square_file(king);
    if (relative_row(me, king) != ROW_1) return false;
    if (file == FILE_G || file == FILE_H)
        return (pawn(FILE_G, ROW_2) && (pawn(FILE_H, ROW_2) || pawn(FILE_H, ROW_3))) ||
               (pawn(FILE_F, ROW_2) && pawn(FILE_G, ROW_3) && pawn(FILE_H, ROW_2));
    if (file == FILE_B || file == FILE_A)
        return (pawn(FILE_B, ROW_2) && (pawn(FILE_A, ROW_2) || pawn(FILE_A, ROW_3))) ||
               (pawn(FILE_C, ROW_2) && pawn(FILE_B, ROW_3) && pawn(FILE_A, ROW_2));
    return false;
}

// Shelter and storm, where a king that may still castle is judged halfway
// between its present shelter and the better castled one; with the enemy
// queen on the board (read by the caller).
int pawn_shelter(const Board& b, int me, Square king) {
    int file = square_file(king);
    if (eval_settings.brenk_king_safety && shelter_intact(b, me, king)) return storm_around(b, me, file);

    int row = relative_row(me, king);
    int storm_here = storm_around(b, me, file);
    int current = shelter_around(b, me, file, rows_from[row]) + storm_here;
    int best = current;
    int short_flag = me == WHITE ? CASTLE_WHITE_SHORT : CASTLE_BLACK_SHORT;
    int long_flag = me == WHITE ? CASTLE_WHITE_LONG : CASTLE_BLACK_LONG;
    if (b.castle_flags & short_flag) {
        int alt = shelter_around(b, me, FILE_G, ALL_RANKS) + storm_around(b, me, FILE_G);
        if (alt < best) best = alt;
    }
    if (b.castle_flags & long_flag) {
        int alt = shelter_around(b, me, FILE_B, ALL_RANKS) + storm_around(b, me, FILE_B);
        if (alt < best) best = alt;
    }
    return (current + best) / 2 + storm_here;
}

// The pawn entry keeps the shelter of the king placement last asked about:
// the king moves far less often than the pieces around it.
int shelter_penalty(const Board& b, int me, Square king, PawnEntry& pawns) {
    int opp = me ^ 1;
    if (b.index_count[piece_to_index[WHITE_QUEEN + opp]] == 0) return storm_around(b, me, square_file(king));
    int castling = (b.castle_flags >> (2 * me)) & 3;  // the colour's short and long rights
    uint16_t key = static_cast<uint16_t>(0x100 | castling << 6 | square_to_index[king]);
    if (pawns.shelter_key[me] != key) {
        pawns.shelter_key[me] = key;
        pawns.shelter[me] = static_cast<int16_t>(pawn_shelter(b, me, king));
    }
    return pawns.shelter[me];
}

// The eight lines of a slider, in the order of a zone entry's bytes.
constexpr int LINE_STEPS[8] = {-17, -16, -15, -1, 1, 15, 16, 17};
constexpr uint64_t NO_LINE = 0xFF;
constexpr uint64_t NO_LINES = ~0ull;

// For each king square (64-index), piece square (its offset from A1) and
// zone kind (knight, bishop, rook, queen), a byte per line of the piece:
// NO_LINE unless on an empty board the line leads to a square next to the
// king, else the number of squares that must be empty for it to reach its
// first square within two of the king (which it reaches whatever stands
// there), so that the walk only tests for empty squares. A knight that jumps
// next to the king needs nothing on its first byte. Worked out for the
// actual pair of squares, so a piece on the edge is judged by the lines it
// really has, alike on both wings and for both colours. The king square
// comes first, and a piece's four kinds share a cache line: one king's rows
// serve all its attackers.
constexpr int BOARD_OFFSETS = 0x78;
using ZoneRows = uint64_t[BOARD_OFFSETS][4];
ZoneRows zone_lines[64];

bool knight_jumps_to_zone(Square king, Square from) {
    for (int i = 0; knight_steps[i] != 0; i++) {
        Square sq = from + knight_steps[i];
        if (square_is_on_board(sq) && king_distance(king, sq) == 1) return true;
    }
    return false;
}

// The empty squares a line needs (see zone_lines), NO_LINE if it never
// passes next to the king.
uint64_t line_need(Square king, Square from, int step) {
    int need = -1, empty = 0;
    for (Square sq = from + step; square_is_on_board(sq); sq += step, empty++) {
        if (need < 0 && king_distance(king, sq) <= 2) need = empty;
        if (king_distance(king, sq) == 1) return static_cast<uint64_t>(need);
    }
    return NO_LINE;
}

bool kind_has_line(int kind, int step) {
    bool diagonal = step == -17 || step == -15 || step == 15 || step == 17;
    return kind == ZONE_QUEEN || (kind == ZONE_BISHOP && diagonal) || (kind == ZONE_ROOK && !diagonal);
}

uint64_t zone_entry(int kind, Square king, Square from) {
    if (kind == ZONE_KNIGHT) return knight_jumps_to_zone(king, from) ? NO_LINES << 8 : NO_LINES;
    uint64_t lines = NO_LINES;
    for (int i = 0; i < 8; i++) {
        if (!kind_has_line(kind, LINE_STEPS[i])) continue;
        lines &= ~(NO_LINE << (8 * i)) | line_need(king, from, LINE_STEPS[i]) << (8 * i);
    }
    return lines;
}

// A piece bears on the king when one of its lines towards the king has the
// squares it needs empty.
bool piece_attacks_zone(const Board& b, Square from, uint64_t lines) {
    for (uint64_t open = ~lines; open; ) {
        int i = std::countr_zero(open) / 8;
        open &= ~(NO_LINE << (8 * i));
        int need = static_cast<int>((lines >> (8 * i)) & NO_LINE), step = LINE_STEPS[i], k = 0;
        for (Square sq = from + step; k < need && b.square[sq] == EMPTY; sq += step) k++;
        if (k == need) return true;
    }
    return false;
}

int attack_penalty(const Board& b, int me, Square king) {
    const ZoneRows& zone = zone_lines[square_to_index[king]];
    int count = 0, units = 0;
    for (const int* p = b.piece_list[me ^ 1] + 1; *p; ++p) {
        uint64_t lines = zone[*p - A1][zone_kind_of[b.square[*p]]];
        if (lines == NO_LINES || !piece_attacks_zone(b, *p, lines)) continue;
        count++;
        units += attacker_units[b.square[*p]];
    }
    return units * ATTACK_UNIT_VALUE * attack_weight_scale[count] / 256;
}

int king_term(const Board& b, int me, const MaterialEntry& mat, PawnEntry& pawns) {
    if (!(mat.cflags[me] & MATERIAL_CFLAG_KING_EXPOSED)) return 0;
    Square king = board_king(b, me);
    return -shelter_penalty(b, me, king, pawns) - attack_penalty(b, me, king);
}

}  // namespace

void king_tables_build() {
    static bool built = false;  // depends on the geometry alone
    if (built) return;
    built = true;
    for (int kind = 0; kind < 4; kind++)
        for (int k = 0; k < 64; k++)
            for (int f = 0; f < 64; f++) {
                Square king = index_to_square[k], from = index_to_square[f];
                zone_lines[k][from - A1][kind] = zone_entry(kind, king, from);
            }
}

Score eval_king_safety(const Board& b, const MaterialEntry& mat, PawnEntry& pawns) {
    return S((king_term(b, WHITE, mat, pawns) - king_term(b, BLACK, mat, pawns)) * eval_settings.king_safety_weight / 256,
             0);
}
