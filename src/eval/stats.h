// Counters of the evaluation caches and the lazy shortcut, kept only in
// builds configured with BRENK_EVAL_STATS (the bench then prints them).
#pragma once

#include <cstdint>

#include "board/types.h"

struct alignas(64) EvalStats {
    uint64_t evaluations, lazy_cuts;
    uint64_t material_probes, material_hits;
    uint64_t pawn_probes, pawn_hits;
    uint64_t score_probes, score_hits;
};
extern EvalStats eval_stats[MAX_THREADS];

#ifdef BRENK_EVAL_STATS
#define EVAL_STAT(thread, what) (eval_stats[thread].what)
#else
#define EVAL_STAT(thread, what) ((void)0)
#endif
