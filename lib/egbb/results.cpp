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
constexpr size_t MIN_ENTRIES = 1024;

std::atomic<uint64_t>* entries = nullptr;
uint64_t slot_mask = 0;

size_t slot_of(uint64_t position) {
    return static_cast<size_t>((position * 0x9E3779B97F4A7C15ull) >> 20) & slot_mask;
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
    entries = static_cast<std::atomic<uint64_t>*>(std::calloc(count, sizeof(std::atomic<uint64_t>)));
    if (entries == nullptr) return false;
    slot_mask = count - 1;
    return true;
}

void results_close() {
    std::free(entries);
    entries = nullptr;
    slot_mask = 0;
}

bool results_find(uint64_t position, int& answer) {
    const uint64_t word = entries[slot_of(position)].load(std::memory_order_relaxed);
    if (word == 0 || word >> ANSWER_BITS != position) return false;
    const int64_t raw = static_cast<int64_t>(word & ANSWER_MASK);
    answer = static_cast<int>(raw >= (int64_t{1} << (ANSWER_BITS - 1)) ? raw - (int64_t{1} << ANSWER_BITS) : raw);
    return true;
}

void results_store(uint64_t position, int answer) {
    const uint64_t word = position << ANSWER_BITS | (static_cast<uint64_t>(static_cast<int64_t>(answer)) & ANSWER_MASK);
    entries[slot_of(position)].store(word, std::memory_order_relaxed);
}
