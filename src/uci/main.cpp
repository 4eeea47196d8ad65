// Entry point of brenk2/brenk4/brenk8/brenk16: the programs differ only in
// the thread count N fixed here at compile time.
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "search/threads.h"
#include "uci/commands.h"
#include "uci/uci.h"

#ifndef BRENK_THREADS
#error "BRENK_THREADS must be defined by the build"
#endif

#if BRENK_THREADS != 2 && BRENK_THREADS != 4 && BRENK_THREADS != 8 && BRENK_THREADS != 16
#error "BRENK_THREADS must be 2, 4, 8 or 16"
#endif

namespace {

bool bench_only = false;

// The interpreter is search thread 0: it gets the same known stack as the
// helpers instead of whatever the process was started with.
void engine_body(void*) {
    uci_startup(BRENK_THREADS);
    if (bench_only) {
        bench_command("bench");
        std::exit(0);
    }
    uci_main_loop();
}

}  // namespace

int main(int argc, char** argv) {
    bench_only = argc == 2 && std::strcmp(argv[1], "bench") == 0;
    platform_run_on_stack(engine_body, nullptr, HELPER_STACK_BYTES);
    return 0;
}
