// Clocks for search timing. The 64-bit tick counter does not wrap: the 32-bit
// one wraps after 49.7 days of uptime, and a search across the wrap would see
// no time pass and overstep its budget.
#include "platform/platform.h"
#include "platform/windows/windows_api.h"

double platform_monotonic_seconds() { return static_cast<double>(GetTickCount64()) / 1000.0; }

// Processor time of the whole process (all threads, user and kernel), as the
// Linux build counts it. The C library's clock() would not do: on Windows it
// measures wall time since the program started.
double platform_cpu_seconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0.0;
    auto ticks = [](const FILETIME& f) {
        return static_cast<double>((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    // FILETIME counts 100-nanosecond units.
    return (ticks(kernel) + ticks(user)) / 1e7;
}
