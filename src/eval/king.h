// King safety: shelter, pawn storm and attackers near an exposed king.
#pragma once

#include "board/board.h"
#include "eval/score.h"

struct MaterialEntry;
struct PawnEntry;

// Fraction (1/256) of the attackers' units that counts, by their number: a
// lone attacker is no danger, three or more together are.
extern const int attack_weight_scale[16];

// Builds the king-zone direction table; run by eval_tables_init.
void king_tables_build();
// The weighted White-minus-Black king term; its endgame half is 0. `pawns`
// is the position's slot in the pawn table (pawn_slot), which keeps the
// shelter of each king.
Score eval_king_safety(const Board& b, const MaterialEntry& me, PawnEntry& pawns);
