// The announcement of the options and the setoption command.
#include "uci/setoption.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitbase/egbb.h"
#include "base/options.h"
#include "base/text.h"
#include "base/util.h"
#include "search/tt.h"
#include "uci/settings.h"
#include "uci/uci.h"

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

namespace {

// The bitbase library is reloaded at once so that the next search already
// probes the new directory (or runs without bitbases if it is not there).
void reload_bitbases() {
    long cache_bytes = static_cast<long>(option_spin("Bitbases Cache Size")) << 20;
    egbb_loaded = egbb_load(option_get("Bitbases Path"), cache_bytes);
    if (!egbb_loaded) std::printf("EgbbProbe not Loaded!\n");
}

// A new size takes effect at once, losing the contents. Before the one-time
// set-up there is no table yet and the set-up reads "Hash" itself; a size
// below the minimum keeps whatever table exists.
void resize_hash() {
    if (!uci_state.initialised) return;
    if (option_int("Hash") < 4) return;
    uci_allocate_hash();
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
