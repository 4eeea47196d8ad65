// The announcement of the options and the setoption command.
#include "uci/setoption.h"

#include <cstring>

#include "base/util.h"
#include "uci/options.h"

void uci_print_options() {
    for (const OptionEntry& row : option_table) {
        if (!row.declared) continue;
        const char* type = OPTION_KIND_NAMES[row.kind];
        if (row.kind == OPTION_SPIN) {
            uci_send("option name %s type %s default %s min %d max %d", row.name, type, row.value, row.min, row.max);
        } else if (row.kind == OPTION_COMBO) {
            const char* const* c = row.choices;
            uci_send("option name %s type %s default %s var %s var %s var %s", row.name, type, row.value, c[0], c[1],
                     c[2]);
        } else {
            uci_send("option name %s type %s default %s", row.name, type, row.value);
        }
    }
}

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
    if (!option_store(name, value)) return;
    // The hash size and the bitbase library change at once (their rows in
    // settings.cpp name the action).
    void (*action)() = option_lookup(name)->on_set;
    if (action != nullptr) action();
}
