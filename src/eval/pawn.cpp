// Pawn table: pawn-structure facts depend on the pawns alone, so each thread
// caches them by pawn_key.
#include "eval/pawn.h"

#include <cassert>
#include <cstring>

#include "base/util.h"
#include "eval/eval.h"

PawnTable pawn_tables[MAX_THREADS];
int pawn_weight = 256;
int passer_rank_scale[16];

void pawn_setup(int weight) {
    bool changed = weight != pawn_weight;
    pawn_weight = weight;

    // A passer's worth grows steeply as it nears promotion (rows 7..10 are the
    // fourth to seventh rank from its own side).
    for (int& v : passer_rank_scale) v = 0;
    passer_rank_scale[7] = 26;
    passer_rank_scale[8] = 77;
    passer_rank_scale[9] = 154;
    passer_rank_scale[10] = 256;

    // Cached entries hold weighted scores: a new weight must not meet old entries.
    if (changed)
        for (int t = 0; t < MAX_THREADS; t++)
            if (pawn_tables[t].entries) pawn_wipe(t);
}

void pawn_allocate(int threads) {
    for (int t = 0; t < threads; t++) {
        PawnTable& table = pawn_tables[t];
        if (!table.entries) table.entries = static_cast<PawnEntry*>(my_malloc(PAWN_TABLE_SIZE * sizeof(PawnEntry)));
        table.size = PAWN_TABLE_SIZE;
        table.mask = PAWN_TABLE_SIZE - 1;
        pawn_wipe(t);
    }
}

void pawn_wipe(int thread) {
    std::memset(pawn_tables[thread].entries, 0, PAWN_TABLE_SIZE * sizeof(PawnEntry));
}

void pawn_lookup(const Board& b, PawnEntry& out, int thread) {
    const PawnTable& table = pawn_tables[thread];
    assert(table.entries != nullptr);
    uint32_t lock = static_cast<uint32_t>(b.pawn_key >> 32);
    PawnEntry& slot = table.entries[static_cast<uint32_t>(b.pawn_key) & table.mask];
    // A lock of 0 marks an empty slot; such a key is recomputed every time.
    if (slot.lock == lock && lock != 0) {
        out = slot;
        return;
    }
    pawn_compute(b, slot);
    out = slot;
}

// The pawn-structure terms (doubled, isolated, backward, candidates, passers,
// single-file shapes) arrive with the full evaluation; until then an entry
// carries its lock and neutral values.
void pawn_compute(const Board& b, PawnEntry& out) {
    out = PawnEntry{};
    out.lock = static_cast<uint32_t>(b.pawn_key >> 32);
}
