// What the binding's loader hands to its probes: the bound library's calls
// and the nine-integer form of a board.
#pragma once

#include "board/board.h"

// The library's own calling convention (see egbb.cpp and root.cpp).
using EgbbProbeFn = int (*)(int player, int w_king, int b_king, int piece1, int square1, int piece2, int square2,
                            int piece3, int square3);
using EgbbRootFn = int (*)(int player, int w_king, int b_king, int piece1, int square1, int piece2, int square2,
                           int piece3, int square3, int en_passant, int fifty, int repeated, int* moves, int* ranks,
                           int capacity);

constexpr int EGBB_PAIRS = 3;

// The bound library's root export; null when it has none or none is bound.
EgbbRootFn egbb_root_fn();
// The (piece, square) pairs of the men besides the kings, in the library's
// order; false when they do not fit or the tables cannot know the position
// (castling rights: the interface has no argument for them).
bool egbb_pairs(const Board& b, int* piece, int* square);
