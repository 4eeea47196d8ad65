// The fixed table of UCI options and its store. Values are kept as the text
// a GUI sent, which "uci" announces, and read once on storing as the number
// and the switch they stand for.
#include "base/options.h"

#include <algorithm>

#include "base/text.h"
#include "base/util.h"

const char* const OPTION_KIND_NAMES[4] = {"spin", "check", "string", "combo"};

namespace {

constexpr OptionEntry spin(const char* name, const char* def, int min, int max) {
    return OptionEntry{name, true, OPTION_SPIN, def, min, max, {}, nullptr, 0, false};
}
constexpr OptionEntry check(const char* name, const char* def) {
    return OptionEntry{name, true, OPTION_CHECK, def, 0, 0, {}, nullptr, 0, false};
}
constexpr OptionEntry text(const char* name, const char* def) {
    return OptionEntry{name, true, OPTION_STRING, def, 0, 0, {}, nullptr, 0, false};
}
constexpr OptionEntry combo(const char* name, const char* def, const char* a, const char* b, const char* c) {
    return OptionEntry{name, true, OPTION_COMBO, def, 0, 0, {a, b, c}, nullptr, 0, false};
}
// Set and read like any other row, but not announced.
constexpr OptionEntry hidden(OptionEntry row) {
    row.declared = false;
    return row;
}

}  // namespace

// Order is the order of the "uci" announcement.
OptionEntry option_table[OPTION_COUNT] = {
    spin("Hash", "16", 4, 1024),
    spin("Search Time", "0", 0, 3600),
    spin("Search Depth", "0", 0, 20),
    check("Ponder", "false"),
    check("OwnBook", "true"),
    text("BookFile", "performance.bin"),
    text("Bitbases Path", "c:/egbb/"),
    spin("Bitbases Cache Size", "16", 16, 1024),
    spin("MultiPV", "1", 1, 10),
    combo("NullMove Pruning", "Always", "Always", "Fail High", "Never"),
    spin("NullMove Reduction", "3", 1, 4),
    combo("Verification Search", "Always", "Always", "Endgame", "Never"),
    spin("Verification Reduction", "5", 1, 6),
    check("History Pruning", "true"),
    spin("History Threshold", "70", 0, 100),
    check("Futility Pruning", "true"),
    spin("Futility Margin", "100", 0, 500),
    spin("Extended Futility Margin", "200", 0, 900),
    check("Delta Pruning", "true"),
    spin("Delta Margin", "50", 0, 500),
    spin("Quiescence Check Plies", "1", 0, 2),
    spin("Material", "100", 0, 400),
    spin("Piece Activity", "100", 0, 400),
    spin("Piece Square Activity", "100", 0, 400),
    spin("King Safety", "100", 0, 400),
    spin("Pawn Structure", "100", 0, 400),
    spin("Passed Pawns", "100", 0, 400),
    check("Brenk Lazy Eval", "true"),
    spin("Brenk Lazy Eval Margin", "200", 0, 900),
    hidden(spin("Brenk Exchange Bonus", "20", 0, 100)),
    check("Brenk King Safety", "false"),
    spin("Brenk King Safety Margin", "1700", 500, 3000),
    check("Brenk Extended History Pruning", "false"),
    hidden(spin("Brenk History Threshold", "40", 0, 100)),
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

namespace {

// Every reader names an existing option, so a miss is a programming error.
const OptionEntry& known_row(const char* name) {
    const OptionEntry* row = option_lookup(name);
    if (row == nullptr) fatal_error("option_get(): unknown option \"%s\"\n", name);
    return *row;
}

}  // namespace

const char* option_get(const char* name) { return known_row(name).value; }

int option_int(const char* name) { return known_row(name).number; }

int option_spin(const char* name) {
    const OptionEntry& row = known_row(name);
    return row.kind == OPTION_SPIN ? std::clamp(row.number, row.min, row.max) : row.number;
}

bool option_bool(const char* name) { return known_row(name).on; }

// Values are kept as typed: range and form are the readers' concern.
bool option_store(const char* name, const char* value) {
    OptionEntry* row = option_lookup(name);
    if (row == nullptr) return false;
    text_assign(&row->value, value);
    row->number = text_read_int(value);
    row->on = text_equal_nocase(value, "true") || text_equal_nocase(value, "yes") || text_equal_nocase(value, "1");
    return true;
}
