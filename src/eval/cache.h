// The shape the evaluation's per-thread caches share: one table of entries
// per search thread, a power of two in size, indexed by the low half of a
// 64-bit key and checked against the high half, which every entry keeps in
// its `lock` (0 in an empty slot).
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "base/util.h"
#include "board/types.h"

struct Board;

template <typename Entry>
struct EvalCache {
    Entry* entries;  // null until eval_cache_allocate
    int size;
    int mask;
};

template <typename Entry>
void eval_cache_wipe(EvalCache<Entry>& cache) {
    std::memset(cache.entries, 0, cache.size * sizeof(Entry));
}

// A cleared table of `size` entries for each of the first `threads` caches;
// a table that exists already is kept and cleared.
template <typename Entry>
void eval_cache_allocate(EvalCache<Entry>* caches, int threads, int size) {
    for (int t = 0; t < threads; t++) {
        EvalCache<Entry>& cache = caches[t];
        if (!cache.entries) cache.entries = static_cast<Entry*>(my_malloc(size * sizeof(Entry)));
        cache.size = size;
        cache.mask = size - 1;
        eval_cache_wipe(cache);
    }
}

// Clears every table allocated so far; before the one-time set-up there are none.
template <typename Entry>
void eval_cache_wipe_all(EvalCache<Entry>* caches) {
    for (int t = 0; t < MAX_THREADS; t++)
        if (caches[t].entries) eval_cache_wipe(caches[t]);
}

// The slot of `key`, computed first unless it holds the entry already; `hit`
// tells whether it did. A lock of 0 marks an empty slot, so a key whose high
// half is 0 is never taken as a hit on a cleared slot: it is recomputed
// every time.
template <typename Entry>
Entry& eval_cache_slot(const EvalCache<Entry>& cache, uint64_t key, const Board& b,
                       void (*compute)(const Board&, Entry&), bool& hit) {
    assert(cache.entries != nullptr);
    uint32_t lock = static_cast<uint32_t>(key >> 32);
    Entry& slot = cache.entries[static_cast<uint32_t>(key) & cache.mask];
    hit = slot.lock == lock && lock != 0;
    if (!hit) compute(b, slot);
    return slot;
}

// The same entry copied into `out`; tells whether the slot held it.
template <typename Entry>
bool eval_cache_lookup(const EvalCache<Entry>& cache, uint64_t key, const Board& b,
                       void (*compute)(const Board&, Entry&), Entry& out) {
    bool hit;
    out = eval_cache_slot(cache, key, b, compute, hit);
    return hit;
}
