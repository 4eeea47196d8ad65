/*
 * Each replaced call adds one to a shared atomic counter, then passes the request to glibc's own
 * __libc_ entry point.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstddef>

namespace {
// Constant-initialised, so calls made before main count too; nothing resets it.
std::atomic<long> calls{0};
}

long alloc_count() { return calls.load(); }

#if EGBB_ALLOC_COUNTED
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);

void* malloc(size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif
