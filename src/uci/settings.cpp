// Every option-derived setting is computed here, in one order, from the
// option table: the option store only keeps text, and the modules below get
// plain numbers and switches. Numbers are clamped to their declared ranges
// on the way, since the store keeps whatever a GUI sent.
#include "uci/settings.h"

#include "base/options.h"
#include "base/text.h"
#include "book/book.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pst.h"
#include "search/search.h"
#include "search/tt.h"
#include "uci/uci.h"

namespace {

int weight_of(const char* name) { return eval_weight(option_spin(name)); }

// A combo reads as (in use, only in the restricted case): `all` gives
// (true, false), "Never" (false, false), anything else (true, true).
void read_combo(const char* name, const char* all, bool& use, bool& restricted) {
    const char* mode = option_get(name);
    use = !text_equal_nocase(mode, "Never");
    restricted = use && !text_equal_nocase(mode, all);
}

void fill_search_params(SearchParams& p) {
    read_combo("NullMove Pruning", "Always", p.null_use, p.null_eval_gate);
    p.null_reduction = option_spin("NullMove Reduction");
    read_combo("Verification Search", "Always", p.verify_use, p.verify_endgame_only);
    p.verify_reduction = option_spin("Verification Reduction");
    p.reduction_use = option_bool("History Pruning");
    p.history_threshold = (option_spin("History Threshold") * HISTORY_SCALE + 50) / 100;
    p.futility_use = option_bool("Futility Pruning");
    p.futility_margin = option_spin("Futility Margin");
    p.futility_margin_ext = option_spin("Extended Futility Margin");
    p.delta_use = option_bool("Delta Pruning");
    p.delta_margin = option_spin("Delta Margin");
    p.qs_check_plies = option_spin("Quiescence Check Plies");
}

void fill_eval_settings(EvalSettings& e) {
    e.material_weight = weight_of("Material");
    e.exchange_bonus = option_spin("Brenk Exchange Bonus");
    e.pst_weight = weight_of("Piece Square Activity");
    e.pawn_structure_weight = weight_of("Pawn Structure");
    e.piece_activity_weight = weight_of("Piece Activity");
    e.king_safety_weight = weight_of("King Safety");
    e.passed_pawns_weight = weight_of("Passed Pawns");
    e.lazy_eval = option_bool("Brenk Lazy Eval");
    e.lazy_margin = option_spin("Brenk Lazy Eval Margin");
    e.brenk_king_safety = option_bool("Brenk King Safety");
}

}  // namespace

// The order is the protocol's recomputation order. The piece-square values
// change under the game board, whose incremental sums would otherwise keep
// the old weights until the next "position".
void uci_apply_options() {
    EvalSettings eval{};
    fill_eval_settings(eval);
    eval_settings_set(eval);
    book_reload(option_bool("OwnBook"), option_get("BookFile"));
    pst_build(eval.pst_weight, eval.king_safety_weight, eval.pawn_structure_weight);
    board_pst_recompute(game_board);
    fill_search_params(search_settings.params);
    search_settings.multi_pv = option_spin("MultiPV");
    search_settings.own_book = option_bool("OwnBook");
}

void uci_allocate_hash() { tt_allocate_mb(tt_hash_megabytes(option_int("Hash"))); }
