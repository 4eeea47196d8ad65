// Memory for the large tables the search reads at random. Large pages on
// Windows need a privilege an engine rarely has, so this is plain memory.
#include <cstdlib>

#include "platform/platform.h"

void* platform_large_alloc(size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void platform_large_free(void* p) { std::free(p); }
