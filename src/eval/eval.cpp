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
#include "eval/score_cache.h"

EvalSettings eval_settings;
EvalStats eval_stats[MAX_THREADS];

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

// Cached entries hold weighted scores: a new weight must not meet old entries.
void eval_settings_set(const EvalSettings& next) {
    if (next.material_weight != eval_settings.material_weight || next.exchange_bonus != eval_settings.exchange_bonus)
        eval_cache_wipe_all(material_tables);
    // The pawn entries hold weighted scores and the shelters, which the rule
    // of the intact shelter decides.
    if (next.pawn_structure_weight != eval_settings.pawn_structure_weight ||
        next.brenk_king_safety != eval_settings.brenk_king_safety)
        eval_cache_wipe_all(pawn_tables);
    // Whole evaluations depend on every setting, the lazy margin among them.
    if (!(next == eval_settings)) eval_cache_wipe_all(score_tables);
    eval_settings = next;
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

}  // namespace

namespace {

bool lazy_cut(int rough, int alpha, int beta) {
    int margin = eval_settings.lazy_margin;
    return rough - margin >= beta || rough + margin <= alpha;
}

// `lazy`: the shortcut may answer for a score far outside (alpha, beta).
// Records in `e` (all but its key) what answers any other window.
int eval_compute(const Board& b, int alpha, int beta, bool lazy, int thread, ScoreEntry& e) {
    EVAL_STAT(thread, evaluations++);
    e.flags = 0;
    MaterialEntry mat;
    material_lookup(b, mat, thread);
    Score score = S(mat.opening + b.pst_opening, mat.endgame + b.pst_endgame);

    PawnEntry& pawns = pawn_slot(b, thread);
    score += S(pawns.opening, pawns.endgame);

    int mul[2];
    draw_multipliers(b, mat, pawns, mul);
    if (mul[WHITE] == 0 && mul[BLACK] == 0) {  // neither side can win
        e.full = 0;
        e.flags |= SCORE_FULL;
        return 0;
    }

    score += tempo(b);
    score += eval_trapped_pieces(b);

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
            EVAL_STAT(thread, lazy_cuts++);
            return clamp_score(rough);
        }
    }

    score += eval_piece_terms(b, mat, pawns);
    score += eval_king_safety(b, mat, pawns);
    score += eval_passed_pawns(b, pawns);

    opposite_bishops_scale(b, mat, mul);
    int full = scaled_score(b, eval_blend(score, mat.phase), mul);
    e.full = static_cast<int16_t>(full);
    e.flags |= SCORE_FULL;
    return full;
}

}  // namespace

// A window the entry cannot answer (the shortcut misses it and the full
// score was never needed) evaluates again, and the entry learns the full score.
int eval_position(const Board& b, int alpha, int beta, int thread) {
    EVAL_STAT(thread, score_probes++);
    ScoreEntry& e = score_cache_slot(thread, b.key);
    if (e.flags && e.key == b.key) {
        if ((e.flags & SCORE_LAZY) && lazy_cut(e.rough, alpha, beta)) {
            EVAL_STAT(thread, score_hits++);
            return clamp_score(e.rough);
        }
        if (e.flags & SCORE_FULL) {
            EVAL_STAT(thread, score_hits++);
            return e.full;
        }
    }
    e.key = b.key;
    return eval_compute(b, alpha, beta, true, thread, e);
}

int eval_position_uncached(const Board& b, int alpha, int beta, int thread) {
    ScoreEntry scratch;
    return eval_compute(b, alpha, beta, true, thread, scratch);
}

int eval_full(const Board& b, int thread) {
    ScoreEntry scratch;
    return eval_compute(b, -VALUE_MATE, VALUE_MATE, false, thread, scratch);
}

const char* const EVAL_TERM_NAMES[EVAL_TERM_COUNT] = {
    "material", "piece-square tables", "pawn structure", "patterns",
    "pieces", "king safety", "passed pawns", "tempo",
};

void eval_breakdown(const Board& b, int thread, EvalBreakdown& out) {
    out = EvalBreakdown{};
    MaterialEntry mat;
    material_lookup(b, mat, thread);
    PawnEntry& pawns = pawn_slot(b, thread);
    Score terms[EVAL_TERM_COUNT] = {};
    terms[EVAL_TERM_MATERIAL] = S(mat.opening, mat.endgame);
    terms[EVAL_TERM_PST] = S(b.pst_opening, b.pst_endgame);
    terms[EVAL_TERM_PAWNS] = S(pawns.opening, pawns.endgame);
    terms[EVAL_TERM_PATTERNS] = eval_trapped_pieces(b);
    terms[EVAL_TERM_PIECES] = eval_piece_terms(b, mat, pawns);
    terms[EVAL_TERM_KING] = eval_king_safety(b, mat, pawns);
    terms[EVAL_TERM_PASSED] = eval_passed_pawns(b, pawns);
    terms[EVAL_TERM_TEMPO] = tempo(b);
    for (int t = 0; t < EVAL_TERM_COUNT; t++) {
        out.opening[t] = terms[t].opening;
        out.endgame[t] = terms[t].endgame;
    }
    out.phase = mat.phase;
    draw_multipliers(b, mat, pawns, out.mul);
    opposite_bishops_scale(b, mat, out.mul);
    // Not eval_position with the widest window: with heavy weights the
    // score without the costly terms can stand past it.
    out.score = eval_full(b, thread);
}
