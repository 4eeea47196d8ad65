// The evaluation's option-derived settings, every weight among them: what
// the term files read, and the caches a change of them leaves stale.
#pragma once

// Installed by the interpreter through eval_settings_set; they change only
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

// The caches of a search thread (EvalCaches, eval.h), as a set of bits.
constexpr unsigned EVAL_CACHE_MATERIAL = 1;
constexpr unsigned EVAL_CACHE_PAWNS = 2;
constexpr unsigned EVAL_CACHE_SCORES = 4;
constexpr unsigned EVAL_CACHE_ALL = EVAL_CACHE_MATERIAL | EVAL_CACHE_PAWNS | EVAL_CACHE_SCORES;

// Installs `next` and returns the caches whose entries hold values computed
// with a setting that changed: every search thread must wipe those before
// an old entry meets the new settings.
unsigned eval_settings_set(const EvalSettings& next);

// Percent option value to a factor in 1/256 units (100 % = 256).
inline int eval_weight(int percent) { return (percent * 256 + 50) / 100; }
