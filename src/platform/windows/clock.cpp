// Clocks for search timing. The wall clock is the performance counter: 64 bits,
// monotonic, and fine-grained. The 32-bit millisecond tick counter wraps after
// 49.7 days of uptime (a search across the wrap would see no time pass and
// overstep its budget), and even its 64-bit form advances in steps of about
// 16 ms, too coarse for the budgets of a fast game.
#include "platform/platform.h"
#include "platform/windows/windows_api.h"

double platform_monotonic_seconds() {
    static const double ticks_per_second = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticks_per_second;
}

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
