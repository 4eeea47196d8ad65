// The transposition table: one table for all search threads, no locks.
//
// Every entry is two 64-bit words, check = key ^ data and data = the packed
// fields. Threads read and write the words with relaxed atomics; a probe
// that meets another thread's half-finished write recomputes a key that
// matches nothing, so a torn entry is simply a miss. The move read from a
// matching entry is still only a suggestion: the picker proves it legal.
#include "search/tt.h"

#include <algorithm>
#include <cassert>

#include "base/util.h"
#include "board/move.h"
#include "search/search.h"

TransTable trans_table;

namespace {

struct TtSlot {
    uint64_t key;
    Move move;
    int depth;
    int generation;
    int bound;
    int value;
};

// data word: move bits 0-15, depth 16-23, generation|bound 24-31, value 32-47.
uint64_t tt_pack(const TtSlot& s) {
    uint64_t gb = (static_cast<uint64_t>(s.generation) << 4) | static_cast<uint64_t>(s.bound);
    return static_cast<uint64_t>(s.move) | (static_cast<uint64_t>(static_cast<uint8_t>(s.depth)) << 16) |
           (gb << 24) | (static_cast<uint64_t>(static_cast<uint16_t>(s.value)) << 32);
}

TtSlot tt_load(const TransEntry& e) {
    uint64_t check = std::atomic_ref<const uint64_t>(e.check).load(std::memory_order_relaxed);
    uint64_t data = std::atomic_ref<const uint64_t>(e.data).load(std::memory_order_relaxed);
    TtSlot s;
    s.key = check ^ data;
    s.move = static_cast<Move>(data & 0xFFFF);
    s.depth = static_cast<int8_t>((data >> 16) & 0xFF);
    s.generation = static_cast<int>((data >> 28) & 15);
    s.bound = static_cast<int>((data >> 24) & 3);
    s.value = static_cast<int16_t>((data >> 32) & 0xFFFF);
    return s;
}

void tt_put(TransEntry& e, uint64_t check, uint64_t data) {
    std::atomic_ref<uint64_t>(e.data).store(data, std::memory_order_relaxed);
    std::atomic_ref<uint64_t>(e.check).store(check, std::memory_order_relaxed);
}

void tt_write(TransEntry& e, const TtSlot& s) {
    // Each field must fit its bits, or it would spill into its neighbour.
    assert(s.depth >= -128 && s.depth <= 127);
    assert(s.value >= -32768 && s.value <= 32767);
    assert(s.bound >= BOUND_NONE && s.bound <= BOUND_EXACT);
    assert(s.generation >= 0 && s.generation < 16);
    uint64_t data = tt_pack(s);
    tt_put(e, s.key ^ data, data);
}

// Old entries go first, then shallow ones; at equal age and depth an entry
// with fewer bound bits is the cheaper loss.
int tt_replace_score(const TtSlot& s) {
    return (trans_table.generation_age[s.generation] * 256 - s.depth) * 4 - s.bound;
}

// The cluster entry a new position takes; on equal scores the earlier one.
int tt_victim(const TransEntry* cluster) {
    int best = 0;
    int best_score = tt_replace_score(tt_load(cluster[0]));
    for (int i = 1; i < TT_CLUSTER_SIZE; i++) {
        int score = tt_replace_score(tt_load(cluster[i]));
        if (score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

// An entry first touched in this search counts towards "hashfull".
void tt_note_fresh(const TtSlot& s) {
    if (s.generation != trans_table.generation) trans_table.fresh_count.fetch_add(1, std::memory_order_relaxed);
}

// Finds the key in its cluster; -1 when absent. Fills slot on success.
int tt_find(const TransEntry* cluster, uint64_t key, TtSlot& slot) {
    for (int i = 0; i < TT_CLUSTER_SIZE; i++) {
        slot = tt_load(cluster[i]);
        if (slot.key == key) return i;
    }
    return -1;
}

void tt_store_pv_move(uint64_t key, Move m) {
    TransEntry* cluster = tt_cluster(key);
    TtSlot s;
    int i = tt_find(cluster, key, s);
    if (i >= 0) {
        tt_note_fresh(s);
        // A searched result for this position is worth more than a bare
        // PV move: keep its value and bound, only lend it a move if it has none.
        if (s.depth > TT_DEPTH_PV) {
            if (s.move == MOVE_NONE) s.move = m;
        } else {
            s.move = m;
            s.depth = TT_DEPTH_PV;
            s.value = -VALUE_MATE;
            s.bound = BOUND_NONE;
        }
        s.generation = trans_table.generation;
        tt_write(cluster[i], s);
        return;
    }
    i = tt_victim(cluster);
    tt_note_fresh(tt_load(cluster[i]));
    tt_write(cluster[i], TtSlot{key, m, TT_DEPTH_PV, trans_table.generation, BOUND_NONE, -VALUE_MATE});
}

// The PV moves are written from the deepest position back to the root, so
// that the root's own entry is the last one touched.
void tt_store_pv_from(const Move* pv, Board& b, int remaining) {
    if (remaining <= 0) return;
    Move m = pv[0];
    if (m == MOVE_NONE || m == MOVE_NULL) return;
    UndoRecord u;
    move_make(b, m, u);
    tt_store_pv_from(pv + 1, b, remaining - 1);
    move_unmake(b, m, u);
    tt_store_pv_move(b.key, m);
}

}  // namespace

void tt_init() {
    trans_table.entries = nullptr;
    trans_table.entry_count = 0;
    trans_table.start_mask = 0;
    tt_set_generation(0);
    tt_clear();
}

void tt_allocate_mb(int mb) {
    tt_release();
    // Cluster starts: the largest power of two of 16-byte entries that fits.
    uint64_t bytes = static_cast<uint64_t>(mb) << 20;
    uint64_t power = 1;
    while (power <= bytes) power <<= 1;
    uint64_t starts = power / 32;
    trans_table.entry_count = static_cast<unsigned>(starts + TT_CLUSTER_SIZE - 1);
    trans_table.start_mask = static_cast<unsigned>(starts - 1);
    void* memory = my_malloc_large(static_cast<size_t>(trans_table.entry_count) * sizeof(TransEntry));
    trans_table.entries = static_cast<TransEntry*>(memory);
    tt_clear();
}

void tt_release() {
    if (trans_table.entries != nullptr) mem_free_large(trans_table.entries);
    trans_table.entries = nullptr;
    trans_table.entry_count = 0;
    trans_table.start_mask = 0;
}

// The bench clears the whole table before every position, so the loop writes
// the two words of the cleared entry (the same everywhere) with plain stores,
// which the compiler widens: no thread searches during a clear, and starting
// the next search orders these writes before any thread's probe.
void tt_clear() {
    tt_set_generation(0);
    const uint64_t data = tt_pack(TtSlot{0, MOVE_NONE, TT_DEPTH_CLEARED, 0, BOUND_NONE, 0});
    const uint64_t check = 0 ^ data;  // key 0
    TransEntry* e = trans_table.entries;
    TransEntry* const end = e + trans_table.entry_count;
    const TransEntry cleared{check, data};
    for (; end - e >= 4; e += 4) {
        e[0] = cleared;
        e[1] = cleared;
        e[2] = cleared;
        e[3] = cleared;
    }
    for (; e != end; e++) *e = cleared;
}

void tt_set_generation(int g) {
    trans_table.generation = g;
    for (int d = 0; d < 16; d++) trans_table.generation_age[d] = (g - d) & 15;
    trans_table.fresh_count.store(0, std::memory_order_relaxed);
}

void tt_next_generation() { tt_set_generation((trans_table.generation + 1) & 15); }

bool tt_probe(uint64_t key, TtHit& hit) {
    TtSlot s;
    if (tt_find(tt_cluster(key), key, s) < 0) return false;
    hit.move = s.move;
    hit.depth = s.depth;
    hit.bound = s.bound;
    hit.value = s.value;
    return true;
}

void tt_store(uint64_t key, Move move, int depth, int bound, int value) {
    TransEntry* cluster = tt_cluster(key);
    TtSlot s;
    int i = tt_find(cluster, key, s);
    if (i >= 0) {
        tt_note_fresh(s);
        if (s.depth > depth) {
            // A deeper result of this position stays; it only gets the move
            // it lacked and is marked as used by this search.
            if (s.move == MOVE_NONE) s.move = move;
        } else {
            if (move != MOVE_NONE) s.move = move;
            s.depth = depth;
            s.value = value;
            s.bound = bound;
        }
        s.generation = trans_table.generation;
        tt_write(cluster[i], s);
        return;
    }
    i = tt_victim(cluster);
    tt_note_fresh(tt_load(cluster[i]));
    tt_write(cluster[i], TtSlot{key, move, depth, trans_table.generation, bound, value});
}

void tt_store_pv(const Move* pv, Board& b) { tt_store_pv_from(pv, b, MAX_HEIGHT); }

// Mate scores are stored relative to the position so that the distance to
// mate stays exact wherever the position is met again; won scores lose 40
// per ply instead. A won score is kept inside the won band: pushed beyond
// 29744 it would read back as a mate (and beyond 32767 it would not fit the
// 16-bit field at all).
int score_to_tt(int v, int height) {
    assert(v >= -VALUE_MATE && v <= VALUE_MATE && height >= 0 && height < MAX_HEIGHT);
    if (v > VALUE_MATE_BOUND) return v + height;
    if (v > VALUE_BITBASE_BAND && v < VALUE_MATE_BOUND) return std::min(v + 40 * height, VALUE_MATE_BOUND - 1);
    if (v < -VALUE_MATE_BOUND) return v - height;
    if (v < -VALUE_BITBASE_BAND && v > -VALUE_MATE_BOUND) return std::max(v - 40 * height, 1 - VALUE_MATE_BOUND);
    return v;
}

int score_from_tt(int v, int height) {
    assert(v >= -VALUE_MATE && v <= VALUE_MATE && height >= 0 && height < MAX_HEIGHT);
    if (v > VALUE_MATE_BOUND) return v - height;
    if (v > VALUE_BITBASE_BAND && v < VALUE_MATE_BOUND) return v - 40 * height;
    if (v < -VALUE_MATE_BOUND) return v + height;
    if (v < -VALUE_BITBASE_BAND && v > -VALUE_MATE_BOUND) return v + 40 * height;
    return v;
}

double tt_usage() {
    if (trans_table.entry_count == 0) return 0.0;
    unsigned fresh = static_cast<unsigned>(trans_table.fresh_count.load(std::memory_order_relaxed));
    // Two threads racing for the same old entry may both count it; the
    // figure is for display and must stay a permill.
    double usage = static_cast<double>(fresh) * 1000.0 / static_cast<double>(trans_table.entry_count);
    return std::min(usage, 1000.0);
}
