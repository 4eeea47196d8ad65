// The fixed table of UCI options and its store. Every value is text; the
// readers turn it into numbers and switches.
#include "base/options.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "base/util.h"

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

int option_int(const char* name) { return text_read_int(option_get(name)); }

int option_spin(const char* name) {
    int v = option_int(name);
    int low, high;
    const OptionEntry* row = option_lookup(name);
    if (std::sscanf(row->extra, "min %d max %d", &low, &high) != 2) return v;
    return std::clamp(v, low, high);
}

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
