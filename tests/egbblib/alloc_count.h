// Counts the calls of the C allocator in this test program (the library and
// libgaviotatb included), by standing in for malloc, calloc and realloc.
// Sanitizer builds bring their own allocator; there the count is unavailable.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EGBB_ALLOC_COUNTED 0
#else
#define EGBB_ALLOC_COUNTED 1
#endif

long alloc_count();
