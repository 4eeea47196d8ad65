// Clocks for search timing. The wall clock is monotonic with 64-bit range:
// a millisecond tick kept in 32 bits wraps after 49.7 days, and a search
// running across the wrap would see no time pass and overstep its budget.
#include <ctime>

#include "platform/platform.h"

double platform_monotonic_seconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Processor time of the whole process (all threads), as the standard clock
// counts it; divided by the clock's own rate rather than assuming milliseconds.
double platform_cpu_seconds() { return static_cast<double>(std::clock()) / static_cast<double>(CLOCKS_PER_SEC); }
