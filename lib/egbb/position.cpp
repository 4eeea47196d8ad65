// The nine integers of a probe turned into a checked position.
#include <cstdlib>

#include "egbb_lib.h"

namespace {

// The engine's codes: queen 2, rook 3, bishop 4, knight 5, pawn 6 for White,
// 8..12 for Black (kings, 1 and 7, travel as their own arguments).
const Man MAN_OF_CODE[13] = {MAN_NONE,   MAN_NONE,  MAN_QUEEN, MAN_ROOK, MAN_BISHOP, MAN_KNIGHT, MAN_PAWN,
                             MAN_NONE,   MAN_QUEEN, MAN_ROOK,  MAN_BISHOP, MAN_KNIGHT, MAN_PAWN};

int file_of(int sq) { return sq % 8; }
int rank_of(int sq) { return sq / 8; }

bool place(TablePosition& pos, bool* taken, int colour, Man man, int sq) {
    if (sq < 0 || sq >= 64 || taken[sq]) return false;
    // A pawn on the first or last rank has no table index.
    if (man == MAN_PAWN && (rank_of(sq) == 0 || rank_of(sq) == 7)) return false;
    taken[sq] = true;
    TableSide& s = pos.side[colour];
    s.square[s.count] = sq;
    s.man[s.count] = man;
    s.count++;
    return true;
}

// Whether the squares between two on one line are all empty.
bool line_clear(const bool* taken, int from, int to) {
    const int df = (file_of(to) > file_of(from)) - (file_of(to) < file_of(from));
    const int dr = (rank_of(to) > rank_of(from)) - (rank_of(to) < rank_of(from));
    for (int sq = from + df + 8 * dr; sq != to; sq += df + 8 * dr)
        if (taken[sq]) return false;
    return true;
}

bool man_attacks(Man man, int colour, int from, int to, const bool* taken) {
    const int df = std::abs(file_of(to) - file_of(from)), dr = std::abs(rank_of(to) - rank_of(from));
    const bool straight = df == 0 || dr == 0, diagonal = df == dr;
    switch (man) {
        case MAN_KING: return df <= 1 && dr <= 1;
        case MAN_KNIGHT: return (df == 1 && dr == 2) || (df == 2 && dr == 1);
        case MAN_PAWN: return df == 1 && rank_of(to) - rank_of(from) == (colour == 0 ? 1 : -1);
        case MAN_ROOK: return straight && line_clear(taken, from, to);
        case MAN_BISHOP: return diagonal && line_clear(taken, from, to);
        case MAN_QUEEN: return (straight || diagonal) && line_clear(taken, from, to);
        default: return false;
    }
}

// The side that has just moved cannot have left its king attacked; a table
// asked about such a position would look at capturing a king.
bool king_attacked(const TablePosition& pos, int colour, const bool* taken) {
    const TableSide& enemy = pos.side[colour ^ 1];
    const int king = pos.side[colour].square[0];
    for (int i = 1; i < enemy.count; i++)
        if (man_attacks(enemy.man[i], colour ^ 1, enemy.square[i], king, taken)) return true;
    return false;
}

}  // namespace

bool position_build(TablePosition& pos, int player, int w_king, int b_king, const int* piece, const int* square) {
    if (player != 0 && player != 1) return false;
    bool taken[64] = {};
    pos.player = player;
    pos.side[0].count = pos.side[1].count = 0;
    if (!place(pos, taken, 0, MAN_KING, w_king) || !place(pos, taken, 1, MAN_KING, b_king)) return false;
    // Kings side by side cannot occur, and the tables have no index for them.
    if (man_attacks(MAN_KING, 0, w_king, b_king, taken)) return false;
    for (int i = 0; i < PAIRS; i++) {
        if (piece[i] == 0 && square[i] == 0) continue;  // an unused pair
        if (piece[i] < 0 || piece[i] > 12 || MAN_OF_CODE[piece[i]] == MAN_NONE) return false;
        if (!place(pos, taken, piece[i] >= 8 ? 1 : 0, MAN_OF_CODE[piece[i]], square[i])) return false;
    }
    return !king_attacked(pos, player ^ 1, taken);
}

uint64_t position_men(const TablePosition& pos, int colour, Man man) {
    uint64_t set = 0;
    const TableSide& s = pos.side[colour];
    for (int i = 0; i < s.count; i++)
        if (s.man[i] == man) set |= uint64_t{1} << s.square[i];
    return set;
}
