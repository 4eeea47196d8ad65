// Every option-derived setting comes from here: the table names each
// option with what it fills, and the recomputation after every setoption that
// stores a value turns every row's value into that setting, clamping numbers to
// their declared ranges on the way, since the store keeps whatever a GUI sent.
// The modules below get plain numbers and switches.
#include "uci/settings.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "bitbase/egbb.h"
#include "book/book.h"
#include "eval/eval.h"
#include "eval/pst.h"
#include "search/search.h"
#include "search/strength.h"
#include "search/tt.h"
#include "uci/go.h"
#include "uci/options.h"
#include "uci/state.h"

GoSettings go_settings;

namespace {

// "OwnBook" asks for the book; "UCI_AnalyseMode", which a GUI sets while it
// analyses, keeps it closed to the search: an analysis wants the engine's
// own lines, not the book's move at once.
bool book_wanted;
bool analysing;
// "Threads"' default, the program's N as text.
char threads_default[4];
// Installed as a whole, so that a changed weight wipes the caches it affects.
EvalSettings next_eval;
constexpr SearchParams& params = search_settings.params;

int history_share(int percent) { return (percent * HISTORY_SCALE + 50) / 100; }

// The bitbase library is reloaded at once so that the next search already
// probes the new directory (or runs without bitbases if it is not there).
void reload_bitbases(const OptionEntry&) { uci_load_bitbases(); }

int hash_megabytes(const OptionEntry& hash) {
    if (hash.number < hash.min) return text_read_int(hash.default_value);
    return std::min(hash.number, hash.max);
}

// A new size takes effect at once, losing the contents. Before the one-time
// set-up there is no table yet and the set-up reads "Hash" itself; a size
// below the minimum keeps whatever table exists.
void resize_hash(const OptionEntry& hash) {
    if (!uci_state.initialised || hash.number < hash.min) return;
    tt_allocate_mb(hash_megabytes(hash));
}

// Only a change of "OwnBook" or "BookFile" opens the book anew: it costs a
// file open, and a GUI sends every option before every game. Before the
// one-time set-up there is nothing open, and the set-up opens it.
void reopen_book(const OptionEntry&) {
    if (uci_state.initialised) uci_open_book();
}

constexpr OptionEntry entry(const char* name, OptionKind kind, const char* def) {
    OptionEntry r{};
    r.name = name;
    r.declared = true;
    r.kind = kind;
    r.default_value = def;
    return r;
}
constexpr OptionEntry spin(const char* name, const char* def, int min, int max, int* to = nullptr,
                           int (*convert)(int) = nullptr) {
    OptionEntry r = entry(name, OPTION_SPIN, def);
    r.min = min;
    r.max = max;
    r.to_number = to;
    r.convert = convert;
    return r;
}
// A percent weight: 100 is the normal weight, 0 switches the term off, 400
// is four times as strong.
constexpr OptionEntry weight(const char* name, int* to) { return spin(name, "100", 0, 400, to, eval_weight); }
constexpr OptionEntry check(const char* name, const char* def, bool* to = nullptr) {
    OptionEntry r = entry(name, OPTION_CHECK, def);
    r.to_flag = to;
    return r;
}
constexpr OptionEntry text(const char* name, const char* def) { return entry(name, OPTION_STRING, def); }
// The first choice is full use, the last none; any other text restricts.
constexpr OptionEntry combo(const char* name, const char* def, const char* all, const char* some, const char* none,
                            bool* use, bool* restricted) {
    OptionEntry r = entry(name, OPTION_COMBO, def);
    r.choices[0] = all;
    r.choices[1] = some;
    r.choices[2] = none;
    r.to_flag = use;
    r.to_restricted = restricted;
    return r;
}
// Set and read like any other row, but not announced.
constexpr OptionEntry hidden(OptionEntry row) {
    row.declared = false;
    return row;
}
constexpr OptionEntry acting(OptionEntry row, void (*action)(const OptionEntry&)) {
    row.on_set = action;
    return row;
}

}  // namespace

// Order is the order of the "uci" announcement.
constinit OptionEntry option_table[OPTION_COUNT] = {
    acting(spin("Hash", "16", 4, 1024), resize_hash),
    spin("Search Time", "0", 0, 3600, &go_settings.search_time),
    spin("Search Depth", "0", 0, 20, &go_settings.search_depth),
    check("Ponder", "false", &go_settings.ponder),
    acting(check("OwnBook", "true", &book_wanted), reopen_book),
    acting(text("BookFile", "performance.bin"), reopen_book),
    acting(text("Bitbases Path", "c:/egbb/"), reload_bitbases),
    acting(spin("Bitbases Cache Size", "16", 16, 1024), reload_bitbases),
    spin("MultiPV", "1", 1, 10, &search_settings.multi_pv),
    combo("NullMove Pruning", "Always", "Always", "Fail High", "Never", &params.null_use, &params.null_eval_gate),
    spin("NullMove Reduction", "3", 1, 4, &params.null_reduction),
    combo("Verification Search", "Always", "Always", "Endgame", "Never", &params.verify_use,
          &params.verify_endgame_only),
    spin("Verification Reduction", "5", 1, 6, &params.verify_reduction),
    check("History Pruning", "true", &params.reduction_use),
    spin("History Threshold", "70", 0, 100, &params.history_threshold, history_share),
    check("Futility Pruning", "true", &params.futility_use),
    spin("Futility Margin", "100", 0, 500, &params.futility_margin),
    spin("Extended Futility Margin", "200", 0, 900, &params.futility_margin_ext),
    check("Delta Pruning", "true", &params.delta_use),
    spin("Delta Margin", "50", 0, 500, &params.delta_margin),
    spin("Quiescence Check Plies", "1", 0, 2, &params.qs_check_plies),
    weight("Material", &next_eval.material_weight),
    weight("Piece Activity", &next_eval.piece_activity_weight),
    weight("Piece Square Activity", &next_eval.pst_weight),
    weight("King Safety", &next_eval.king_safety_weight),
    weight("Pawn Structure", &next_eval.pawn_structure_weight),
    weight("Passed Pawns", &next_eval.passed_pawns_weight),
    check("Brenk Lazy Eval", "true", &next_eval.lazy_eval),
    spin("Brenk Lazy Eval Margin", "200", 0, 900, &next_eval.lazy_margin),
    hidden(spin("Brenk Exchange Bonus", "20", 0, 100, &next_eval.exchange_bonus)),
    check("Brenk King Safety", "false", &next_eval.brenk_king_safety),
    // Announced (or, the last, only stored); nothing reads them.
    spin("Brenk King Safety Margin", "1700", 500, 3000),
    check("Brenk Extended History Pruning", "false"),
    hidden(spin("Brenk History Threshold", "40", 0, 100)),
    // Beyond the declared options: new rows go last, so that the first 32
    // lines of the "uci" reply stay as GUIs and scripts know them.
    // The folders of Syzygy tables, as GUIs set them for any engine that
    // announces this name.
    acting(text("SyzygyPath", "<empty>"), reload_bitbases),
    check("UCI_AnalyseMode", "false", &analysing),
    // Read by the position command: a FEN's castling field and every move
    // text of the game follow it.
    check("UCI_Chess960", "false"),
    // What testers and frameworks set for any engine. The threads of the next
    // search: up to the program's N, which start-up makes the default and the
    // maximum (uci_declare_threads). Testers play many games side by side
    // with one thread each.
    spin("Threads", "16", 1, MAX_THREADS, &search_thread_count),
    // Milliseconds of the clock the budget leaves unused, for the delays the
    // engine cannot see (the GUI's, the system's, the pipe's). The default is
    // the engine's old fixed reserve; fast games want a few dozen.
    spin("Move Overhead", "1000", 0, 5000, &go_settings.move_overhead),
    // Sparring: a rating on the scale of the CCRL 40/4 list.
    check("UCI_LimitStrength", "false", &strength_settings.limited),
    spin("UCI_Elo", "1500", STRENGTH_ELO_MIN, STRENGTH_ELO_MAX, &strength_settings.elo),
};

namespace {

void fill(const OptionEntry& row) {
    if (row.to_number) {
        int v = option_spin(row);
        *row.to_number = row.convert ? row.convert(v) : v;
    }
    if (row.kind == OPTION_CHECK && row.to_flag) *row.to_flag = row.on;
    if (row.kind == OPTION_COMBO) {
        *row.to_flag = !text_equal_nocase(row.value, row.choices[2]);
        *row.to_restricted = *row.to_flag && !text_equal_nocase(row.value, row.choices[0]);
    }
}

}  // namespace

// The piece-square values change under the game board, whose incremental
// sums would otherwise keep the old weights until the next "position".
void uci_apply_options() {
    for (const OptionEntry& row : option_table) fill(row);
    search_settings.own_book = book_wanted && !analysing;
    search_set_eval_settings(next_eval);
    pst_build(eval_settings.pst_weight, eval_settings.king_safety_weight, eval_settings.pawn_structure_weight);
    board_pst_recompute(game_board);
}

// A name not in the table stores nothing and changes nothing.
void uci_option_set(const char* name, const char* value) {
    if (!option_store(name, value)) return;
    const OptionEntry& row = option_row(name);
    if (row.on_set != nullptr) row.on_set(row);
    uci_apply_options();
}

int uci_hash_megabytes() { return hash_megabytes(option_row("Hash")); }

void uci_allocate_hash() { tt_allocate_mb(uci_hash_megabytes()); }

void uci_load_bitbases() {
    long cache_bytes = static_cast<long>(option_spin("Bitbases Cache Size")) << 20;
    egbb_reload(option_get("Bitbases Path"), cache_bytes, option_get("SyzygyPath"));
}

void uci_open_book() { book_reload(option_bool("OwnBook"), option_get("BookFile")); }

void uci_declare_threads(int n) {
    search_threads_built = n;
    search_thread_count = n;
    OptionEntry& row = *option_lookup("Threads");
    row.max = n;
    std::snprintf(threads_default, sizeof threads_default, "%d", n);
    row.default_value = threads_default;
}
