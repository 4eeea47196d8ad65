// Piece patterns and piece activity (mobility, outposts, rook files, seventh
// rank, queen proximity, advanced pieces). Filled in with the full evaluation.
#pragma once

#include "board/board.h"

struct MaterialEntry;
struct PawnEntry;

// Trapped and blocked bishops, blocked central pawns, trapped rooks; unweighted.
void eval_trapped_pieces(const Board& b, int& opening, int& endgame);
// Adds the weighted White-minus-Black activity score.
void eval_piece_terms(const Board& b, const MaterialEntry& me, const PawnEntry& pe, int& opening, int& endgame);
