// The option store. Values are kept as the text a GUI sent, which "uci"
// announces, and read once on storing as the number and the switch they
// stand for.
#include "uci/options.h"

#include <algorithm>

#include "base/text.h"
#include "base/util.h"

const char* const OPTION_KIND_NAMES[4] = {"spin", "check", "string", "combo"};

void options_load_defaults() {
    for (OptionEntry& row : option_table) option_store(row.name, row.default_value);
}

OptionEntry* option_lookup(const char* name) {
    for (OptionEntry& row : option_table) {
        if (text_equal_nocase(row.name, name)) return &row;
    }
    return nullptr;
}

// Every reader names an existing option, so a miss is a programming error.
const OptionEntry& option_row(const char* name) {
    const OptionEntry* row = option_lookup(name);
    if (row == nullptr) fatal_error("option_get(): unknown option \"%s\"\n", name);
    return *row;
}

const char* option_get(const char* name) { return option_row(name).value; }

int option_int(const char* name) { return option_row(name).number; }

int option_spin(const OptionEntry& row) {
    return row.kind == OPTION_SPIN ? std::clamp(row.number, row.min, row.max) : row.number;
}

int option_spin(const char* name) { return option_spin(option_row(name)); }

bool option_bool(const char* name) { return option_row(name).on; }

bool option_store(const char* name, const char* value) {
    OptionEntry* row = option_lookup(name);
    if (row == nullptr) return false;
    text_assign(&row->value, value);
    row->number = text_read_int(value);
    row->on = text_equal_nocase(value, "true") || text_equal_nocase(value, "yes") || text_equal_nocase(value, "1");
    return true;
}
