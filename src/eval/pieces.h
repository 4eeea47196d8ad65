// Piece patterns and piece activity (mobility, outposts, rook files, seventh
// rank, queen proximity, advanced pieces).
#pragma once

#include "board/board.h"
#include "eval/score.h"

struct MaterialEntry;
struct PawnEntry;

// For colour c: 1 for an empty square or an enemy piece (a square the piece
// may go to), 0 for own pieces and the border.
extern int mob_counts[2][256];
// What a piece near the enemy king counts for: minors 1, rook 2, queen 4.
extern int attacker_units[256];

// Builds mob_counts and attacker_units; run by eval_tables_init.
void pieces_tables_build();
// Trapped and blocked bishops, blocked central pawns, trapped rooks,
// White minus Black; unweighted.
Score eval_trapped_pieces(const Board& b);
// The weighted White-minus-Black activity score.
Score eval_piece_terms(const Board& b, const MaterialEntry& me, const PawnEntry& pe);
