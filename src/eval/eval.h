// Static evaluation of a position.
#pragma once

#include "board/board.h"
#include "eval/pawn.h"
#include "eval/score.h"
#include "eval/score_cache.h"
#include "eval/stats.h"

struct MaterialEntry;
struct PawnEntry;

// Option-derived settings of the evaluation, every weight among them,
// installed by the interpreter through eval_settings_set; they change only
// while no search runs, so every search thread reads them without locking.
struct EvalSettings {
    int material_weight;        // "Material" factor, 1/256 units
    int exchange_bonus;         // "Brenk Exchange Bonus", centipawns
    int pst_weight;             // "Piece Square Activity" factor: the pieces' square values
    int pawn_structure_weight;  // "Pawn Structure" factor: pawn terms and the pawns' square values
    int piece_activity_weight;  // "Piece Activity" factor
    int king_safety_weight;     // "King Safety" factor: king terms and the king's square values
    int passed_pawns_weight;    // "Passed Pawns" factor
    bool lazy_eval;             // "Brenk Lazy Eval"
    int lazy_margin;            // "Brenk Lazy Eval Margin", centipawns
    bool brenk_king_safety;     // "Brenk King Safety"

    bool operator==(const EvalSettings&) const = default;
};

// All zero until the interpreter installs the option values.
extern EvalSettings eval_settings;

// Installs `next`; the per-thread caches holding values computed with a
// weight that changes are wiped, so that no old entry meets the new weight.
void eval_settings_set(const EvalSettings& next);

// For the side to move.
constexpr Score EVAL_TEMPO = S(20, 10);

// Builds the evaluation's constant tables (mobility and attack units,
// king-zone directions); run once at start-up, after tables_init.
void eval_tables_init();

// Starts loading the cache slots the evaluation of a position just reached
// by a move will read: its whole-evaluation slot, and its pawn slot when the
// move changed the pawns (`parent_pawn_key` is the pawn key before it); the
// search does the move's bookkeeping meanwhile.
inline void eval_prefetch(const Board& b, uint64_t parent_pawn_key, int thread) {
    score_cache_prefetch(thread, b.key);
    if (b.pawn_key != parent_pawn_key) pawn_cache_prefetch(thread, b.pawn_key);
}

// Score for the side to move within -29744..+29744, through the thread's
// cache of whole evaluations (score_cache_allocate).
int eval_position(const Board& b, int alpha, int beta, int thread);
// The same computed afresh: what the cache must reproduce.
int eval_position_uncached(const Board& b, int alpha, int beta, int thread);
// The same without the lazy shortcut, whatever the scores.
int eval_full(const Board& b, int thread);

// Percent option value to a factor in 1/256 units (100 % = 256).
inline int eval_weight(int percent) { return (percent * 256 + 50) / 100; }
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

struct EvalBreakdown {
    int opening[EVAL_TERM_COUNT];
    int endgame[EVAL_TERM_COUNT];
    int phase;
    int mul[2];  // the draw multipliers applied to White's and Black's advantage
    int score;   // eval_full, side to move's view
};

void eval_breakdown(const Board& b, int thread, EvalBreakdown& out);
