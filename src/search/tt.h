// The transposition table shared by all search threads, lock-free.
#pragma once

#include <atomic>

#include "board/board.h"

constexpr int BOUND_NONE = 0;
constexpr int BOUND_UPPER = 1;
constexpr int BOUND_LOWER = 2;
constexpr int BOUND_EXACT = 3;

struct TransEntry;  // 16 bytes: see tt.cpp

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

void tt_init();
void tt_allocate();
void tt_release();
void tt_clear();
void tt_set_generation(int g);
void tt_next_generation();
bool tt_probe(uint64_t key, TtHit& hit);
void tt_store(uint64_t key, Move move, int depth, int bound, int value);
void tt_store_pv(const Move* pv, Board& b);
int score_to_tt(int v, int height);
int score_from_tt(int v, int height);
double tt_usage();
