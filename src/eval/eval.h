// Static evaluation of a position.
#pragma once

#include "board/board.h"

struct MaterialEntry;
struct PawnEntry;

// Option-derived settings of the evaluation terms, filled by the
// interpreter; they change only while no search runs, so every search thread
// reads them without locking.
struct EvalSettings {
    int piece_activity_weight;  // "Piece Activity" factor, 1/256 units
    int king_safety_weight;     // "King Safety" factor
    int passed_pawns_weight;    // "Passed Pawns" factor
    bool lazy_eval;             // "Brenk Lazy Eval"
    int lazy_margin;            // "Brenk Lazy Eval Margin", centipawns
    bool brenk_king_safety;     // "Brenk King Safety"
};

extern EvalSettings eval_settings;

constexpr int EVAL_TEMPO_OPENING = 20;
constexpr int EVAL_TEMPO_ENDGAME = 10;

// Builds the evaluation's constant tables (mobility and attack units);
// the interpreter runs it with the fill of eval_settings.
void eval_setup();

// Score for the side to move within -29744..+29744.
int eval_position(const Board& b, int alpha, int beta, int thread);

// Percent option value to a factor in 1/256 units (100 % = 256).
inline int eval_weight(int percent) { return (percent * 256 + 50) / 100; }
// Opening and endgame scores mixed by the material phase (0 opening .. 256 endgame).
inline int eval_blend(int opening, int endgame, int phase) {
    return (opening * (256 - phase) + endgame * phase) / 256;
}
