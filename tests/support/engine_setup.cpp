/*
 * Builds the engine's global state once per process for tests that bypass the UCI loop;
 * test_engine_once runs test_tables_once first, then loads the option defaults before allocating
 * tables and applying options.
 */
#include "support/engine_setup.h"

#include "board/keys.h"
#include "board/tables.h"
#include "eval/eval.h"
#include "search/picker.h"
#include "search/search.h"
#include "search/tt.h"
#include "uci/options.h"
#include "uci/settings.h"

void test_tables_once() {
    static bool done = false;
    if (done) return;
    done = true;
    tables_init();
    keys_init();
    eval_tables_init();
}

void test_engine_once() {
    static bool done = false;
    if (done) return;
    done = true;
    test_tables_once();
    options_load_defaults();
    uci_allocate_hash();
    search_allocate_tables();
    uci_apply_options();
}
