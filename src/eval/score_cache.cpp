/*
 * Holds the per-thread score tables, which need allocating before score_cache_slot indexes them.
 */
#include "eval/score_cache.h"

ScoreTable score_tables[MAX_THREADS];

void score_cache_allocate(int threads) { eval_cache_allocate(score_tables, threads, SCORE_CACHE_SIZE); }
