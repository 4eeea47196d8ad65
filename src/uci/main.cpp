// Entry point of brenk2/brenk4/brenk8/brenk16: the programs differ only in
// the thread count N fixed here at compile time.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "search/threads.h"
#include "uci/commands.h"
#include "uci/startup.h"
#include "uci/uci.h"

#ifndef BRENK_THREADS
#error "BRENK_THREADS must be defined by the build"
#endif

#if BRENK_THREADS != 2 && BRENK_THREADS != 4 && BRENK_THREADS != 8 && BRENK_THREADS != 16
#error "BRENK_THREADS must be 2, 4, 8 or 16"
#endif

namespace {

// "brenk4 bench [depth]" runs the bench command line and exits.
char bench_line[32] = "";

// The interpreter is search thread 0: it gets the same known stack as the
// helpers instead of whatever the process was started with.
void engine_body(void*) {
    uci_startup(BRENK_THREADS);
    if (bench_line[0] != '\0') {
        bench_command(bench_line);
        std::exit(0);
    }
    uci_main_loop();
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "bench") == 0)
        std::snprintf(bench_line, sizeof bench_line, "bench %.8s", argc == 3 ? argv[2] : "");
    platform_run_on_stack(engine_body, nullptr, HELPER_STACK_BYTES);
    return 0;
}
