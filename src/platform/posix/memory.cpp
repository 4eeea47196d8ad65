// Memory for the large tables the search reads at random.
#include <sys/mman.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

constexpr size_t LARGE_PAGE = size_t{2} << 20;

}  // namespace

// A transposition table probe lands on a new page nearly every time; with
// 4 KB pages the address translation misses too and the page walk stalls
// the prefetch that was meant to hide the probe. Aligned to 2 MB and
// advised, the kernel can back the table with large pages (where it does so
// only on request).
void* platform_large_alloc(size_t bytes) {
    size_t size = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    if (size == 0) size = LARGE_PAGE;
    void* p = std::aligned_alloc(LARGE_PAGE, size);
#ifdef MADV_HUGEPAGE
    if (p != nullptr) madvise(p, size, MADV_HUGEPAGE);
#endif
    return p;
}

void platform_large_free(void* p) { std::free(p); }
