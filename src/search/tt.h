// The transposition table shared by all search threads, lock-free.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>

#include "board/board.h"

constexpr int BOUND_NONE = 0;
constexpr int BOUND_UPPER = 1;
constexpr int BOUND_LOWER = 2;
constexpr int BOUND_EXACT = 3;

constexpr int TT_DEPTH_PV = -127;      // written by tt_store_pv: a move, no value
constexpr int TT_DEPTH_CLEARED = -128;  // never written since the last clear
constexpr int TT_CLUSTER_SIZE = 4;

// One 16-byte entry. The fields (move, depth, generation|bound, value, spare)
// are packed into `data`; `check` holds key ^ data. While threads search,
// both words are written and read as independent relaxed atomics (through
// std::atomic_ref), so a reader that meets a half written entry sees a key
// that matches nothing instead of mixed fields. The words themselves are
// plain, so that a clear, which runs while no thread searches, can write
// the table with wide stores.
struct TransEntry {
    uint64_t check;
    uint64_t data;
};
static_assert(std::atomic_ref<uint64_t>::required_alignment <= alignof(uint64_t));

struct TransTable {
    TransEntry* entries;
    unsigned entry_count;
    unsigned start_mask;
    int generation;
    int generation_age[16];
    std::atomic<int> fresh_count;
};

extern TransTable trans_table;

struct TtHit {
    Move move;
    int depth;
    int bound;
    int value;  // table form
};

// The first of the TT_CLUSTER_SIZE entries where key may be stored.
inline TransEntry* tt_cluster(uint64_t key) {
    assert(trans_table.entries != nullptr);
    return trans_table.entries + (static_cast<uint32_t>(key) & trans_table.start_mask);
}

void tt_init();
// Allocates (after releasing any old table) for exactly mb megabytes.
void tt_allocate_mb(int mb);
void tt_release();
void tt_clear();
void tt_set_generation(int g);
void tt_next_generation();
bool tt_probe(uint64_t key, TtHit& hit);
// Starts loading the cluster of key into the cache, for a probe that follows
// after other work: the table is far larger than the cache, so a probe that
// waits for memory is a stall. A hint only: it reads and writes nothing.
// The cluster may straddle two cache lines, hence its first and last entry.
inline void tt_prefetch(uint64_t key) {
    const TransEntry* cluster = tt_cluster(key);
    __builtin_prefetch(cluster);
    __builtin_prefetch(cluster + TT_CLUSTER_SIZE - 1);
}
void tt_store(uint64_t key, Move move, int depth, int bound, int value);
void tt_store_pv(const Move* pv, Board& b);
int score_to_tt(int v, int height);
int score_from_tt(int v, int height);
double tt_usage();
