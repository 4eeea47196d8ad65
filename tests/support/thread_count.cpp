// Test programs link the engine library directly and search with four
// threads, as brenk4 does. Set during static initialisation, before any
// fixture runs; the library's own default of 1 is a constant initialiser,
// so it never overrides this.
#include "search/search.h"

namespace {

const bool FOUR_THREADS = [] {
    search_thread_count = 4;
    return true;
}();

}  // namespace
