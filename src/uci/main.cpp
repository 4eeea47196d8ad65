// Entry point of brenk2/brenk4/brenk8/brenk16: the programs differ only in
// the thread count N fixed here at compile time.
#include "board/types.h"
#include "uci/uci.h"

#ifndef BRENK_THREADS
#error "BRENK_THREADS must be defined by the build"
#endif

#if BRENK_THREADS == 2
const char* const search_thread_banner = "Two thread/dual cpu version.\n";
#elif BRENK_THREADS == 4
const char* const search_thread_banner = "Four thread/quad cpu version.\n";
#elif BRENK_THREADS == 8
const char* const search_thread_banner = "Eight thread/eight cpu version.\n";
#elif BRENK_THREADS == 16
const char* const search_thread_banner = "Sixteen thread/sixteen cpu version.\n";
#else
#error "BRENK_THREADS must be 2, 4, 8 or 16"
#endif

const int search_thread_count = BRENK_THREADS;

int main() {
    uci_startup();
    uci_main_loop();
}
