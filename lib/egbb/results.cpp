// Answers already given, kept in a table that every search thread reads
// without a lock: the tablebase probe itself has to run one thread at a time,
// and the search asks about the same few positions over and over.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "egbb_lib.h"

namespace {

// One entry is one 64-bit word: the whole position (43 bits: side, both
// kings, three pairs of a 4-bit code and a 6-bit square) above the answer (21
// bits, two's complement). The position is exact, so no answer is ever taken
// for another position; the word is written and read in one piece, so no
// thread ever sees half an entry. 0 is an empty slot: it would be both kings
// on a1, which the probe refuses before it gets here.
constexpr int ANSWER_BITS = 21;
constexpr uint64_t ANSWER_MASK = (uint64_t{1} << ANSWER_BITS) - 1;
// Four words to a bucket (32 bytes, one cache line): a position may take any
// of them, so that two positions meeting in one bucket do not throw each
// other out at every probe.
constexpr size_t BUCKET = 4;
constexpr size_t MIN_ENTRIES = 1024;

void* block = nullptr;  // as allocated; `entries` is its first aligned bucket
std::atomic<uint64_t>* entries = nullptr;
uint64_t bucket_mask = 0;

uint64_t hash_of(uint64_t position) { return position * 0x9E3779B97F4A7C15ull; }

std::atomic<uint64_t>* bucket_of(uint64_t position) {
    return entries + ((hash_of(position) >> 24) & bucket_mask) * BUCKET;
}

}  // namespace

uint64_t results_position(int player, int w_king, int b_king, const int* piece, const int* square) {
    uint64_t p = static_cast<uint64_t>(player) | static_cast<uint64_t>(w_king) << 1 |
                 static_cast<uint64_t>(b_king) << 7;
    for (int i = 0; i < 3; i++)
        p |= (static_cast<uint64_t>(piece[i]) | static_cast<uint64_t>(square[i]) << 4) << (13 + 10 * i);
    return p;
}

bool results_open(size_t bytes) {
    size_t count = MIN_ENTRIES;
    while (count * 2 * sizeof(uint64_t) <= bytes) count *= 2;
    // Zeroed pages from the system, touched only as answers arrive: a large
    // cache costs no time at load. One spare bucket lets the table start on a
    // bucket boundary, so that no bucket straddles two cache lines.
    const size_t bucket_bytes = BUCKET * sizeof(uint64_t);
    block = std::calloc(count + BUCKET, sizeof(uint64_t));
    if (block == nullptr) return false;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + bucket_bytes - 1) / bucket_bytes * bucket_bytes;
    entries = reinterpret_cast<std::atomic<uint64_t>*>(start);
    bucket_mask = count / BUCKET - 1;
    return true;
}

void results_close() {
    std::free(block);
    block = nullptr;
    entries = nullptr;
    bucket_mask = 0;
}

bool results_find(uint64_t position, int& answer) {
    const std::atomic<uint64_t>* bucket = bucket_of(position);
    for (size_t i = 0; i < BUCKET; i++) {
        const uint64_t word = bucket[i].load(std::memory_order_relaxed);
        if (word == 0 || word >> ANSWER_BITS != position) continue;
        const int64_t raw = static_cast<int64_t>(word & ANSWER_MASK);
        answer = static_cast<int>(raw >= (int64_t{1} << (ANSWER_BITS - 1)) ? raw - (int64_t{1} << ANSWER_BITS) : raw);
        return true;
    }
    return false;
}

// Into a free word of the bucket; when all four are taken, over the one the
// position's hash picks. Two threads storing at once may both pick one word:
// one answer is lost, none is damaged.
void results_store(uint64_t position, int answer) {
    const uint64_t word = position << ANSWER_BITS | (static_cast<uint64_t>(static_cast<int64_t>(answer)) & ANSWER_MASK);
    std::atomic<uint64_t>* bucket = bucket_of(position);
    for (size_t i = 0; i < BUCKET; i++) {
        if (bucket[i].load(std::memory_order_relaxed) == 0) {
            bucket[i].store(word, std::memory_order_relaxed);
            return;
        }
    }
    bucket[hash_of(position) >> 62].store(word, std::memory_order_relaxed);
}
