// What the pieces are worth: one table for the whole engine, by kind.
#pragma once

#include "board/types.h"

// `exchange`: what taking the piece wins, for the exchange evaluation, the
// move ordering and delta pruning (the king, never taken, is worth more than
// any exchange). `opening` and `endgame`: the material the evaluation counts
// for it before the "Material" weight; pawns gain as the board empties and
// the minor pieces lose a little.
struct PieceValue {
    int exchange, opening, endgame;
};

inline constexpr PieceValue PIECE_VALUES[KIND_KING + 1] = {
    {100, 70, 90},     // pawn
    {325, 325, 315},   // knight
    {325, 325, 315},   // bishop
    {500, 500, 500},   // rook
    {1000, 975, 975},  // queen
    {10000, 0, 0},     // king
};
