// Static evaluation of a position.
#pragma once

#include "board/board.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/score.h"
#include "eval/score_cache.h"
#include "eval/settings.h"

// The evaluation's part of a search thread: its own caches, so that no
// table is shared and none needs a lock, and the counters of a stats build.
struct EvalCaches {
    MaterialTable material;
    PawnTable pawns;
    ScoreTable scores;
    uint64_t evaluations, lazy_cuts;  // BRENK_EVAL_STATS builds only
};

// Cleared tables for every cache; tables that exist already are kept.
void eval_caches_allocate(EvalCaches& caches);
// Clears the caches of `which` (EVAL_CACHE_*, settings.h) that exist; before
// the one-time set-up there are none.
void eval_caches_wipe(EvalCaches& caches, unsigned which);

// For the side to move.
constexpr Score EVAL_TEMPO = S(20, 10);

// Builds the evaluation's constant tables (mobility and attack units,
// king-zone directions); run once at start-up, after tables_init.
void eval_tables_init();

// Starts loading the cache slots the evaluation of a position just reached
// by a move will read: its whole-evaluation slot, and its pawn slot when the
// move changed the pawns (`parent_pawn_key` is the pawn key before it); the
// search does the move's bookkeeping meanwhile.
inline void eval_prefetch(const Board& b, uint64_t parent_pawn_key, const EvalCaches& caches) {
    score_cache_prefetch(caches.scores, b.key);
    if (b.pawn_key != parent_pawn_key) pawn_cache_prefetch(caches.pawns, b.pawn_key);
}

// Score for the side to move within -29744..+29744, through the cache of
// whole evaluations.
int eval_position(const Board& b, int alpha, int beta, EvalCaches& caches);
// The same computed afresh: what the cache must reproduce.
int eval_position_uncached(const Board& b, int alpha, int beta, EvalCaches& caches);
// The same without the lazy shortcut, whatever the scores.
int eval_full(const Board& b, EvalCaches& caches);

// Opening and endgame scores mixed by the material phase (0 opening .. 256 endgame).
inline int eval_blend(Score s, int phase) { return (s.opening * (256 - phase) + s.endgame * phase) / 256; }

// The evaluation term by term (White's view, before blending), for the
// interpreter's eval command and the tests.
enum EvalTerm {
    EVAL_TERM_MATERIAL,
    EVAL_TERM_PST,
    EVAL_TERM_PAWNS,
    EVAL_TERM_PATTERNS,
    EVAL_TERM_PIECES,
    EVAL_TERM_KING,
    EVAL_TERM_PASSED,
    EVAL_TERM_TEMPO,
    EVAL_TERM_COUNT
};
extern const char* const EVAL_TERM_NAMES[EVAL_TERM_COUNT];

// What the evaluation noted on its way: each term as it entered the sum,
// the phase that blended them and the draw multipliers that scaled them.
struct EvalTrace {
    int opening[EVAL_TERM_COUNT];
    int endgame[EVAL_TERM_COUNT];
    int phase;
    int mul[2];  // applied to White's and Black's advantage
    int score;   // eval_full, side to move's view
};

// eval_full, noting every term in `trace`; where neither side can win, the
// terms that score would skip are computed for the trace too.
void eval_traced(const Board& b, EvalCaches& caches, EvalTrace& trace);
