// The shape the evaluation's caches share: a slot answers for a key only
// while its lock is the key's high half and not 0, so a cleared slot never
// answers for a key whose high half is 0; one table never touches another.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/board.h"
#include "eval/cache.h"

namespace {

struct CountedEntry {
    uint32_t lock;
    uint32_t value;
};

uint64_t current_key;
int computations;

void compute(const Board&, CountedEntry& out) {
    computations++;
    out.lock = static_cast<uint32_t>(current_key >> 32);
    out.value = static_cast<uint32_t>(current_key) * 3 + 1;
}

TEST(EvalCache, SlotsByLowBitsCheckedByTheNonZeroHighHalf) {
    static Board board;  // only handed through to compute
    static EvalCache<CountedEntry> table, other;
    eval_cache_allocate(table, 8);
    eval_cache_allocate(other, 8);
    EXPECT_EQ(table.mask, 7);
    struct Step {
        uint64_t key;
        bool hit;
    };
    const Step steps[] = {
        {0x0000000100000003, false},  // a cleared slot: computed
        {0x0000000100000003, true},
        {0x0000000200000003, false},  // the same slot, another lock: replaced
        {0x0000000100000003, false},
        {0x0000000000000005, false},  // high half 0: never a hit, not even on its own entry
        {0x0000000000000005, false},
        {0x000000070000000D, false},  // 13 & 7: slot 5 again
        {0x000000070000000D, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << s.key);
        current_key = s.key;
        int before = computations;
        CountedEntry out{};
        EXPECT_EQ(eval_cache_lookup(table, s.key, board, compute, out), s.hit);
        EXPECT_EQ(computations - before, s.hit ? 0 : 1);
        EXPECT_EQ(out.value, static_cast<uint32_t>(s.key) * 3 + 1);
        EXPECT_EQ(table.entries[s.key & 7].lock, static_cast<uint32_t>(s.key >> 32));
    }
    for (int i = 0; i < 8; i++) EXPECT_EQ(other.entries[i].lock, 0u) << "another table was touched";

    eval_cache_wipe(table);
    current_key = 0x000000070000000D;
    CountedEntry out{};
    EXPECT_FALSE(eval_cache_lookup(table, current_key, board, compute, out)) << "wiped";
    // Allocated again, the table is kept and cleared.
    CountedEntry* entries = table.entries;
    EXPECT_TRUE(eval_cache_lookup(table, current_key, board, compute, out));
    eval_cache_allocate(table, 8);
    EXPECT_EQ(table.entries, entries);
    EXPECT_FALSE(eval_cache_lookup(table, current_key, board, compute, out)) << "cleared";
}

}  // namespace
