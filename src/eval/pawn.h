// The pawn-structure cache, one table per search thread (EvalCaches,
// eval.h): the pawn terms (doubled, isolated, backward, candidate pawns) and
// the pawn facts the later terms need.
#pragma once

#include "board/board.h"
#include "eval/cache.h"

struct PawnEntry {
    uint32_t lock;           // high 32 bits of pawn_key, 0 for an empty slot
    int16_t opening;         // White-positive, weighted by "Pawn Structure"
    int16_t endgame;
    uint8_t flags[2];        // bit 0: the colour still has a pawn on its second rank
    uint8_t passed[2];       // file set of each colour's passed pawns
    // 0, or when all of a colour's pawns stand on one file with no enemy pawn
    // beside and ahead of the rearmost: relative row of the front pawn << 4 | file
    uint8_t single_file[2];
    uint8_t reserved[2];
    // The king term's pawn shelter of each colour's king, which depends on
    // the pawns, the king's square and its castling rights alone: kept for
    // the last king placement asked about (eval/king.cpp), 0 before any.
    uint16_t shelter_key[2];
    int16_t shelter[2];
};
static_assert(sizeof(PawnEntry) == 24, "pawn entries are 24 bytes");

constexpr int PAWN_TABLE_SIZE = 16384;

using PawnTable = EvalCache<PawnEntry>;

// Starts loading the slot of a pawn structure a move has just made, for the
// evaluation that follows; the structure changes on one move in several, and
// the slot of an unchanged one is in the cache already.
inline void pawn_cache_prefetch(const PawnTable& table, uint64_t pawn_key) {
    __builtin_prefetch(&table.entries[static_cast<uint32_t>(pawn_key) & table.mask]);
}
// Passed-pawn rank scale by relative row: a passer's worth grows steeply as
// it nears promotion (rows 7..10 are the fourth to seventh rank from its own
// side), 0 elsewhere.
inline constexpr int passer_rank_scale[16] = {0, 0, 0, 0, 0, 0, 0, 26, 77, 154, 256, 0, 0, 0, 0, 0};

void pawn_lookup(const Board& b, PawnEntry& out, PawnTable& table);
// The table's slot itself, which the king term may write its shelter into;
// valid until the table's next lookup.
PawnEntry& pawn_slot(const Board& b, PawnTable& table);
void pawn_compute(const Board& b, PawnEntry& out);
