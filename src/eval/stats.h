// Counters of the evaluation caches and the lazy shortcut, kept only in
// builds configured with BRENK_EVAL_STATS (the bench then prints them); each
// counter lives in the thread's caches it counts (EvalCaches, eval.h).
#pragma once

#ifdef BRENK_EVAL_STATS
#define EVAL_STAT(counting) (counting)
#else
#define EVAL_STAT(counting) ((void)0)
#endif
