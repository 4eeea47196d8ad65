// The announcement of the options and the setoption command.
#include "uci/setoption.h"


#include "base/text.h"
#include "base/util.h"
#include "uci/options.h"
#include "uci/settings.h"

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

// "setoption name <words> value <words>": the name is the words between
// "name" and the first "value" after it, the value every word after that, so
// names and values may hold spaces of their own. Without a "value" word
// nothing is stored; "value" as the last word stores the empty text.
void uci_setoption(char* line) {
    char* name = text_find_word(line, "name");
    if (name == nullptr) return;
    name += 4;
    char* value = text_find_word(name, "value");
    if (value == nullptr) return;
    value[-1] = '\0';  // the space before "value", or the one after "name" when the name is empty
    if (*name == ' ') name++;
    value += 5;
    if (*value == ' ') value++;
    uci_option_set(name, value);
}
