// The cache of whole evaluations, one table per search thread (EvalCaches,
// eval.h). The search often evaluates the same
// position several times in a row (razoring, then the stand-pat, then
// futility), each time with its own window; an entry keeps what reproduces
// any window's answer: the rough score the lazy shortcut compares and, once
// some window needed it, the full score.
#pragma once

#include <cstdint>

#include "eval/cache.h"

struct ScoreEntry {
    uint64_t key;   // the whole position key: the slot index uses its low bits only
    int32_t rough;  // side to move's view, before the clamp
    int16_t full;   // the evaluation without the shortcut
    uint8_t flags;  // SCORE_*; 0 for an empty slot
    uint8_t unused;
};
static_assert(sizeof(ScoreEntry) == 16, "score entries are 16 bytes");

constexpr int SCORE_FULL = 1;  // `full` holds the score
constexpr int SCORE_LAZY = 2;  // the shortcut applies to this position: `rough` holds its score

// Small enough (64 KB) to stay in the core's own cache beside the pawn
// table: what the search asks again is the position it has just evaluated,
// and a larger table lost more time waiting for memory than it saved in
// evaluations.
constexpr int SCORE_CACHE_SIZE = 4096;

using ScoreTable = EvalCache<ScoreEntry>;

inline ScoreEntry& score_cache_slot(const ScoreTable& table, uint64_t key) {
    return table.entries[static_cast<uint32_t>(key) & table.mask];
}

// Starts loading the slot of a position the search has just entered: it is
// evaluated after the move's bookkeeping, by which time the line is in.
inline void score_cache_prefetch(const ScoreTable& table, uint64_t key) {
    __builtin_prefetch(&score_cache_slot(table, key));
}
