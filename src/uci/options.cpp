// The fixed option table, its announcement and the setoption command.
#include "uci/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitbase/egbb.h"
#include "search/tt.h"
#include "uci/uci.h"
#include "uci/util.h"

// Order is the order of the "uci" announcement. Rows 30 and 34 are not
// announced but can still be set and read.
OptionEntry option_table[OPTION_COUNT] = {
    {"Hash", true, "16", "spin", "min 4 max 1024", nullptr},
    {"Search Time", true, "0", "spin", "min 0 max 3600", nullptr},
    {"Search Depth", true, "0", "spin", "min 0 max 20", nullptr},
    {"Ponder", true, "false", "check", "", nullptr},
    {"OwnBook", true, "true", "check", "", nullptr},
    {"BookFile", true, "performance.bin", "string", "", nullptr},
    {"Bitbases Path", true, "c:/egbb/", "string", "", nullptr},
    {"Bitbases Cache Size", true, "16", "spin", "min 16 max 1024", nullptr},
    {"MultiPV", true, "1", "spin", "min 1 max 10", nullptr},
    {"NullMove Pruning", true, "Always", "combo", "var Always var Fail High var Never", nullptr},
    {"NullMove Reduction", true, "3", "spin", "min 1 max 4", nullptr},
    {"Verification Search", true, "Always", "combo", "var Always var Endgame var Never", nullptr},
    {"Verification Reduction", true, "5", "spin", "min 1 max 6", nullptr},
    {"History Pruning", true, "true", "check", "", nullptr},
    {"History Threshold", true, "70", "spin", "min 0 max 100", nullptr},
    {"Futility Pruning", true, "true", "check", "", nullptr},
    {"Futility Margin", true, "100", "spin", "min 0 max 500", nullptr},
    {"Extended Futility Margin", true, "200", "spin", "min 0 max 900", nullptr},
    {"Delta Pruning", true, "true", "check", "", nullptr},
    {"Delta Margin", true, "50", "spin", "min 0 max 500", nullptr},
    {"Quiescence Check Plies", true, "1", "spin", "min 0 max 2", nullptr},
    {"Material", true, "100", "spin", "min 0 max 400", nullptr},
    {"Piece Activity", true, "100", "spin", "min 0 max 400", nullptr},
    {"Piece Square Activity", true, "100", "spin", "min 0 max 400", nullptr},
    {"King Safety", true, "100", "spin", "min 0 max 400", nullptr},
    {"Pawn Structure", true, "100", "spin", "min 0 max 400", nullptr},
    {"Passed Pawns", true, "100", "spin", "min 0 max 400", nullptr},
    {"Brenk Lazy Eval", true, "true", "check", "", nullptr},
    {"Brenk Lazy Eval Margin", true, "200", "spin", "min 0 max 900", nullptr},
    {"Brenk Exchange Bonus", false, "20", "spin", "min 0 max 100", nullptr},
    {"Brenk King Safety", true, "false", "check", "", nullptr},
    {"Brenk King Safety Margin", true, "1700", "spin", "min 500 max 3000", nullptr},
    {"Brenk Extended History Pruning", true, "false", "check", "", nullptr},
    {"Brenk History Threshold", false, "40", "spin", "min 0 max 100", nullptr},
};

void options_load_defaults() {
    for (OptionEntry& row : option_table) option_store(row.name, row.default_value);
}

OptionEntry* option_lookup(const char* name) {
    for (OptionEntry& row : option_table) {
        if (text_equal_nocase(row.name, name)) return &row;
    }
    return nullptr;
}

const char* option_get(const char* name) {
    OptionEntry* row = option_lookup(name);
    if (row == nullptr) fatal_error("option_get(): unknown option \"%s\"\n", name);
    return row->value;
}

int option_int(const char* name) { return std::atoi(option_get(name)); }

bool option_bool(const char* name) {
    const char* v = option_get(name);
    return text_equal_nocase(v, "true") || text_equal_nocase(v, "yes") || text_equal_nocase(v, "1");
}

// Values are kept as typed: range and form are the readers' concern.
bool option_store(const char* name, const char* value) {
    OptionEntry* row = option_lookup(name);
    if (row == nullptr) return false;
    text_assign(&row->value, value);
    return true;
}

void uci_print_options() {
    for (const OptionEntry& row : option_table) {
        if (!row.declared) continue;
        if (row.extra[0] != '\0') {
            uci_send("option name %s type %s default %s %s", row.name, row.type, row.value, row.extra);
        } else {
            uci_send("option name %s type %s default %s", row.name, row.type, row.value);
        }
    }
}

namespace {

// The bitbase library is reloaded at once so that the next search already
// probes the new directory (or runs without bitbases if it is not there).
void reload_bitbases() {
    long cache_bytes = static_cast<long>(option_int("Bitbases Cache Size")) << 20;
    egbb_loaded = egbb_load(option_get("Bitbases Path"), cache_bytes);
    if (!egbb_loaded) std::printf("EgbbProbe not Loaded!\n");
}

// A new size takes effect at once, losing the contents. Before the one-time
// set-up there is no table yet and the set-up reads "Hash" itself; a size
// below the minimum keeps whatever table exists.
void resize_hash() {
    if (!uci_state.initialised) return;
    if (option_int("Hash") < 4) return;
    tt_release();
    tt_allocate();
}

}  // namespace

void uci_setoption(char* line) {
    char* name = std::strstr(line, "name ");
    char* value = std::strstr(line, "value ");
    if (name == nullptr || value == nullptr || value < name) return;
    name += 5;
    // The name ends with the character just before "value ", which is cut
    // off; nothing is trimmed, so "Hash  value 1" names "Hash " and matches
    // nothing. In "name value 5" that character belongs to "name " itself:
    // the name is then empty.
    if (value > name) {
        value[-1] = '\0';
    } else {
        name = value - 1;  // points at the space of "name ", about to become the end
        *name = '\0';
    }
    value += 6;
    option_store(name, value);
    if (text_equal_nocase(name, "Bitbases Path") || text_equal_nocase(name, "Bitbases Cache Size")) reload_bitbases();
    if (text_equal_nocase(name, "Hash")) resize_hash();
}
