// The shape the evaluation's caches share: a table of entries, a power of
// two in size, indexed by the low half of a 64-bit key and checked against
// the high half, which every entry keeps in its `lock` (0 in an empty slot).
// Each search thread owns one table of each kind (EvalCaches, eval.h).
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "base/util.h"
#include "eval/stats.h"

struct Board;

template <typename Entry>
struct EvalCache {
    Entry* entries;  // null until eval_cache_allocate
    int size;
    int mask;
    uint64_t probes, hits;  // BRENK_EVAL_STATS builds only
};

template <typename Entry>
void eval_cache_wipe(EvalCache<Entry>& cache) {
    std::memset(cache.entries, 0, cache.size * sizeof(Entry));
}

// A cleared table of `size` entries; a table that exists already is kept
// and cleared.
template <typename Entry>
void eval_cache_allocate(EvalCache<Entry>& cache, int size) {
    if (!cache.entries) cache.entries = static_cast<Entry*>(my_malloc(size * sizeof(Entry)));
    cache.size = size;
    cache.mask = size - 1;
    eval_cache_wipe(cache);
}

// The slot of `key`, computed first unless it holds the entry already; `hit`
// tells whether it did. A lock of 0 marks an empty slot, so a key whose high
// half is 0 is never taken as a hit on a cleared slot: it is recomputed
// every time.
template <typename Entry>
Entry& eval_cache_slot(EvalCache<Entry>& cache, uint64_t key, const Board& b, void (*compute)(const Board&, Entry&),
                       bool& hit) {
    assert(cache.entries != nullptr);
    EVAL_STAT(cache.probes++);
    uint32_t lock = static_cast<uint32_t>(key >> 32);
    Entry& slot = cache.entries[static_cast<uint32_t>(key) & cache.mask];
    hit = slot.lock == lock && lock != 0;
    if (hit)
        EVAL_STAT(cache.hits++);
    else
        compute(b, slot);
    return slot;
}

// The same entry copied into `out`; tells whether the slot held it.
template <typename Entry>
bool eval_cache_lookup(EvalCache<Entry>& cache, uint64_t key, const Board& b, void (*compute)(const Board&, Entry&),
                       Entry& out) {
    bool hit;
    out = eval_cache_slot(cache, key, b, compute, hit);
    return hit;
}
