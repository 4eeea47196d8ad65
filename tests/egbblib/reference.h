// An independent answer for every three-man position: a plain fixed-point
// minimax over all positions of king and one man against a bare king, built
// with the engine's move generator. Promotions are resolved through the
// tables of the promoted piece, so those are solved first.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"

enum RefValue : uint8_t { REF_ILLEGAL, REF_UNKNOWN, REF_WIN, REF_LOSS, REF_DRAW };

// The man's kinds, in the order they must be solved.
enum RefMan { REF_QUEEN, REF_ROOK, REF_BISHOP, REF_KNIGHT, REF_PAWN, REF_MEN };

constexpr int REF_POSITIONS = 2 * 64 * 64 * 64;

// White holds the man. Index: side to move, white king, black king, man
// (squares a1 = 0 .. h8 = 63).
inline int ref_index(int turn, int white_king, int black_king, int man) {
    return ((turn * 64 + white_king) * 64 + black_king) * 64 + man;
}

struct RefTable {
    std::vector<RefValue> value;  // for the side to move
    std::vector<uint8_t> plies;   // distance to mate of a win or a loss
};

// Sets up the position of the index with the man of the given kind and
// colour (the colour swapped: the mirrored position, Black holding the man).
// False when the squares do not form a legal position.
bool ref_board(Board& b, RefMan man, int index, bool black_holds);

// A legal position of one of the five tables, drawn at random: the table,
// the index and the colour holding the man.
struct RefPosition {
    RefMan man;
    int index;
    bool black_holds;
};
RefPosition ref_random_position(std::mt19937& rng);

// All five tables, solved on the first call.
const RefTable* ref_tables();
// The score the bitbase library must answer for a reference entry.
int ref_expected_score(const RefTable& t, int index);
