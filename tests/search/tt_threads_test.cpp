// Many threads storing and probing the same few clusters at once: a probe
// must never return a mix of two writes. Run under the thread sanitizer too
// (the table uses only relaxed atomics, so it must report nothing).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "search/tt.h"

namespace {

constexpr int KEY_COUNT = 1000;
constexpr int CLUSTERS = 64;

// Every key's low bits pick one of 64 neighbouring clusters and leave bits
// 6..31 zero; each key's move has its own non-zero bits 6..15. Two different
// writes thus always differ in bits that every real key has at zero, so a
// half-and-half entry can never pass for another key of the set.
struct KeySet {
    uint64_t key[KEY_COUNT];
    KeySet() {
        uint64_t x = 0x2545F4914F6CDD1DULL;
        for (int i = 0; i < KEY_COUNT; i++) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            key[i] = (x & 0xFFFFFFFF00000000ULL) | static_cast<uint64_t>(i % CLUSTERS);
        }
    }
};

Move move_of(int i) { return static_cast<Move>((i + 1) << 6); }
int depth_of(int i) { return i % 40; }
int bound_of(int i) { return i & 3; }
int value_of(int i) { return (i * 37) % 6000 - 3000; }

}  // namespace

TEST(TtThreads, ConcurrentStoresAndProbesNeverMixEntries) {
    static const KeySet keys;
    tt_allocate_mb(1);
    tt_next_generation();
    constexpr int THREADS = 8;
    constexpr int OPERATIONS = 100000;
    std::atomic<int> mixed{0}, hits{0};
    std::atomic<bool> usage_out_of_range{false};

    auto worker = [&](int t) {
        uint32_t x = 0x9E3779B9u * static_cast<uint32_t>(t + 1);
        int local_hits = 0;
        for (int n = 0; n < OPERATIONS; n++) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            int i = static_cast<int>(x % KEY_COUNT);
            if (x & 0x10000) {
                tt_store(keys.key[i], move_of(i), depth_of(i), bound_of(i), value_of(i));
                continue;
            }
            TtHit hit;
            if (!tt_probe(keys.key[i], hit)) continue;
            local_hits++;
            if (hit.move != move_of(i) || hit.depth != depth_of(i) || hit.bound != bound_of(i) ||
                hit.value != value_of(i))
                mixed.fetch_add(1);
            if (t == 0 && n % 64 == 0) {
                double u = tt_usage();
                if (u < 0.0 || u > 1000.0) usage_out_of_range = true;
            }
        }
        hits.fetch_add(local_hits);
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++) threads.emplace_back(worker, t);
    for (std::thread& th : threads) th.join();

    EXPECT_EQ(mixed.load(), 0);
    EXPECT_GT(hits.load(), 0);
    EXPECT_FALSE(usage_out_of_range.load());
    // Every one of the contested entries was written in this generation.
    EXPECT_GE(trans_table.fresh_count.load(), CLUSTERS);
    tt_release();
}
