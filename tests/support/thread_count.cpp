// Test programs link the engine library directly and search with four
// threads, as brenk4 does ("Threads" then offers 1..4). Set during static
// initialisation, before any fixture runs; the library's own default of 1 is
// a constant initialiser, so it never overrides this.
#include "uci/settings.h"

namespace {

const bool FOUR_THREADS = [] {
    uci_declare_threads(4);
    return true;
}();

}  // namespace
