// Evaluation driver: material, piece-square sums, pawn structure and the
// piece terms as (opening, endgame) pairs from White's view, blended by the
// material phase and scaled down in drawish material.
//
// Every division here is C++ signed division, which truncates toward zero; a
// shift would round negative scores away from zero and break the symmetry
// between White and Black.
#include "eval/eval.h"

#include <cassert>

#include "board/tables.h"
#include "eval/draw.h"
#include "eval/king.h"
#include "eval/material.h"
#include "eval/passed.h"
#include "eval/pawn.h"
#include "eval/pieces.h"
#include "eval/pst.h"
#include "eval/stats.h"

namespace {

int clamp_score(int v) {
    if (v > VALUE_MATE_BOUND) return VALUE_MATE_BOUND;
    if (v < -VALUE_MATE_BOUND) return -VALUE_MATE_BOUND;
    return v;
}

// Bishops on squares of different colour can never contest the same squares,
// which makes even a pawn or two extra hard to convert.
bool bishops_of_opposite_colour(const Board& b) {
    // The material entry guarantees king and one bishop a side, so the bishop
    // follows the king in each piece list.
    Square wb = b.piece_list[WHITE][1];
    Square bb = b.piece_list[BLACK][1];
    assert(b.square[wb] == WHITE_BISHOP && b.square[bb] == BLACK_BISHOP);
    return square_shade(wb) != square_shade(bb);
}

}  // namespace

void eval_tables_init() {
    pieces_tables_build();
    king_tables_build();
}

void eval_caches_allocate(EvalCaches& caches) {
    eval_cache_allocate(caches.material, MATERIAL_TABLE_SIZE);
    eval_cache_allocate(caches.pawns, PAWN_TABLE_SIZE);
    eval_cache_allocate(caches.scores, SCORE_CACHE_SIZE);
}

void eval_caches_wipe(EvalCaches& caches, unsigned which) {
    if ((which & EVAL_CACHE_MATERIAL) && caches.material.entries) eval_cache_wipe(caches.material);
    if ((which & EVAL_CACHE_PAWNS) && caches.pawns.entries) eval_cache_wipe(caches.pawns);
    if ((which & EVAL_CACHE_SCORES) && caches.scores.entries) eval_cache_wipe(caches.scores);
}

namespace {

// The draw evaluator's multipliers, never above the material entry's.
void draw_multipliers(const Board& b, const MaterialEntry& mat, const PawnEntry& pawns, int mul[2]) {
    mul[WHITE] = mul[BLACK] = 16;
    eval_draw_scale(b, mat, pawns, mul);
    if (mat.mul[WHITE] < mul[WHITE]) mul[WHITE] = mat.mul[WHITE];
    if (mat.mul[BLACK] < mul[BLACK]) mul[BLACK] = mat.mul[BLACK];
}

void opposite_bishops_scale(const Board& b, const MaterialEntry& mat, int mul[2]) {
    if (!(mat.flags & MATERIAL_FLAG_OPPOSITE_BISHOPS) || !bishops_of_opposite_colour(b)) return;
    if (mul[WHITE] == 16) mul[WHITE] = 8;
    if (mul[BLACK] == 16) mul[BLACK] = 8;
}

// Only the side that is ahead has its winning chances scaled; the result is
// for the side to move.
int scaled_score(const Board& b, int eval, const int mul[2]) {
    if (eval > 0)
        eval = eval * mul[WHITE] / 16;
    else if (eval < 0)
        eval = eval * mul[BLACK] / 16;
    eval = clamp_score(eval);
    return b.turn == WHITE ? eval : -eval;
}

Score tempo(const Board& b) { return b.turn == WHITE ? EVAL_TEMPO : -EVAL_TEMPO; }

// A term on its way into the sum, noted in the trace when there is one.
Score traced(EvalTrace* trace, EvalTerm term, Score s) {
    if (trace) {
        trace->opening[term] = s.opening;
        trace->endgame[term] = s.endgame;
    }
    return s;
}

}  // namespace

namespace {

bool lazy_cut(int rough, int alpha, int beta) {
    int margin = eval_settings.lazy_margin;
    return rough - margin >= beta || rough + margin <= alpha;
}

// `lazy`: the shortcut may answer for a score far outside (alpha, beta).
// Records in `e` (all but its key) what answers any other window; with a
// `trace` (and no shortcut) notes every term there.
int eval_compute(const Board& b, int alpha, int beta, bool lazy, EvalCaches& caches, ScoreEntry& e,
                 EvalTrace* trace) {
    EVAL_STAT(caches.evaluations++);
    e.flags = 0;
    MaterialEntry mat;
    material_lookup(b, mat, caches.material);
    Score score = traced(trace, EVAL_TERM_MATERIAL, S(mat.opening, mat.endgame));
    score += traced(trace, EVAL_TERM_PST, S(b.pst_opening, b.pst_endgame));

    PawnEntry& pawns = pawn_slot(b, caches.pawns);
    score += traced(trace, EVAL_TERM_PAWNS, S(pawns.opening, pawns.endgame));

    int mul[2];
    draw_multipliers(b, mat, pawns, mul);
    // Neither side can win: every scaled score would be 0, so the terms
    // below are skipped unless a trace wants to show them.
    if (mul[WHITE] == 0 && mul[BLACK] == 0 && !trace) {
        e.full = 0;
        e.flags |= SCORE_FULL;
        return 0;
    }

    score += traced(trace, EVAL_TERM_TEMPO, tempo(b));
    score += traced(trace, EVAL_TERM_PATTERNS, eval_trapped_pieces(b));

    // With enough pieces on both sides the remaining terms cannot move the
    // score by more than the margin, so a score far outside the window is
    // good enough for the caller's cut-off.
    if (eval_settings.lazy_eval && b.piece_count[WHITE] > 3 && b.piece_count[BLACK] > 3) {
        int rough = eval_blend(score, mat.phase);
        if (b.turn == BLACK) rough = -rough;
        e.rough = rough;
        e.flags |= SCORE_LAZY;
        // The clamp only matters at extreme "Material" weights, where the raw
        // sum could otherwise be read as a mate score.
        if (lazy && lazy_cut(rough, alpha, beta)) {
            EVAL_STAT(caches.lazy_cuts++);
            return clamp_score(rough);
        }
    }

    score += traced(trace, EVAL_TERM_PIECES, eval_piece_terms(b, mat, pawns));
    score += traced(trace, EVAL_TERM_KING, eval_king_safety(b, mat, pawns));
    score += traced(trace, EVAL_TERM_PASSED, eval_passed_pawns(b, pawns));

    opposite_bishops_scale(b, mat, mul);
    if (trace) {
        trace->phase = mat.phase;
        trace->mul[WHITE] = mul[WHITE];
        trace->mul[BLACK] = mul[BLACK];
    }
    int full = scaled_score(b, eval_blend(score, mat.phase), mul);
    e.full = static_cast<int16_t>(full);
    e.flags |= SCORE_FULL;
    return full;
}

}  // namespace

// A window the entry cannot answer (the shortcut misses it and the full
// score was never needed) evaluates again, and the entry learns the full score.
int eval_position(const Board& b, int alpha, int beta, EvalCaches& caches) {
    EVAL_STAT(caches.scores.probes++);
    ScoreEntry& e = score_cache_slot(caches.scores, b.key);
    if (e.flags && e.key == b.key) {
        if ((e.flags & SCORE_LAZY) && lazy_cut(e.rough, alpha, beta)) {
            EVAL_STAT(caches.scores.hits++);
            return clamp_score(e.rough);
        }
        if (e.flags & SCORE_FULL) {
            EVAL_STAT(caches.scores.hits++);
            return e.full;
        }
    }
    e.key = b.key;
    return eval_compute(b, alpha, beta, true, caches, e, nullptr);
}

int eval_position_uncached(const Board& b, int alpha, int beta, EvalCaches& caches) {
    ScoreEntry scratch;
    return eval_compute(b, alpha, beta, true, caches, scratch, nullptr);
}

int eval_full(const Board& b, EvalCaches& caches) {
    ScoreEntry scratch;
    return eval_compute(b, -VALUE_MATE, VALUE_MATE, false, caches, scratch, nullptr);
}

const char* const EVAL_TERM_NAMES[EVAL_TERM_COUNT] = {
    "material", "piece-square tables", "pawn structure", "patterns",
    "pieces", "king safety", "passed pawns", "tempo",
};

void eval_traced(const Board& b, EvalCaches& caches, EvalTrace& trace) {
    trace = EvalTrace{};
    ScoreEntry scratch;
    trace.score = eval_compute(b, -VALUE_MATE, VALUE_MATE, false, caches, scratch, &trace);
}
