// Start-up, up to the main loop, and the one-time set-up. Start-up makes
// what any command may need and costs little (options, static tables, the
// bitbase library); the tables' memory and the helper threads wait for the
// first command that needs them.
#include "uci/startup.h"

#include <cstdio>
#include <ctime>

#include "base/util.h"
#include "board/keys.h"
#include "board/tables.h"
#include "book/book.h"
#include "eval/eval.h"
#include "platform/platform.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"
#include "uci/options.h"
#include "uci/settings.h"
#include "uci/state.h"
#include "uci/uci.h"

namespace {

// The banner line that names the build's thread count.
const char* thread_line(int threads) {
    switch (threads) {
        case 2: return "Two thread/dual cpu version.\n";
        case 4: return "Four thread/quad cpu version.\n";
        case 8: return "Eight thread/eight cpu version.\n";
        case 16: return "Sixteen thread/sixteen cpu version.\n";
        default: return "";
    }
}

void print_banner() {
    std::printf("\n");
    std::printf("Brenk 1.0, a UCI chess engine\n");
    std::printf("Additional coding and settings by the Brenk team\n");
    std::printf("Experimental build by the Brenk team\n");
    std::printf("Based on the Brenk 0.9 code\n\n");
    std::printf("%s", thread_line(search_threads_built));
}

}  // namespace

void uci_startup(int threads) {
    uci_declare_threads(threads);
    search_input_hook = uci_poll_input;
    search_book_hook = book_pick_move;
    // Unbuffered both ways: replies reach the GUI at once, and no input hides
    // in a stream buffer where the polling of stdin_has_input cannot see it.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    platform_stdin_bytes();
    random_seed(static_cast<unsigned>(std::time(nullptr)));
    print_banner();
    options_load_defaults();
    tables_init();
    keys_init();
    eval_tables_init();
    tt_init();
    book_reset();
    // From the options' defaults, just loaded: no "setoption" has come yet.
    uci_load_bitbases();
}

// Deferred until a command needs the tables: "uci" followed by "quit" never
// allocates the hash table or starts a thread. The helpers come last, so
// everything they read exists before they do.
void uci_init_once() {
    if (uci_state.initialised) return;
    uci_state.initialised = true;
    uci_allocate_hash();
    search_allocate_tables();
    uci_open_book();
    uci_apply_options();
    threads_exit = false;
    helpers_create();
}
