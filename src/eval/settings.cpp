#include "eval/settings.h"

EvalSettings eval_settings;

// Cached entries hold weighted scores: a new weight must not meet old entries.
unsigned eval_settings_set(const EvalSettings& next) {
    unsigned stale = 0;
    if (next.material_weight != eval_settings.material_weight || next.exchange_bonus != eval_settings.exchange_bonus)
        stale |= EVAL_CACHE_MATERIAL;
    // The pawn entries hold weighted scores and the shelters, which the rule
    // of the intact shelter decides.
    if (next.pawn_structure_weight != eval_settings.pawn_structure_weight ||
        next.brenk_king_safety != eval_settings.brenk_king_safety)
        stale |= EVAL_CACHE_PAWNS;
    // Whole evaluations depend on every setting, the lazy margin among them.
    if (!(next == eval_settings)) stale |= EVAL_CACHE_SCORES;
    eval_settings = next;
    return stale;
}
