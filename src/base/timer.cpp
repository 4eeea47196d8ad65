#include "base/timer.h"

#include "platform/platform.h"

void timer_clear(Timer& t) {
    t.start_real = 0.0;
    t.start_cpu = 0.0;
    t.running = false;
}

void timer_start(Timer& t) {
    t.running = true;
    t.start_real = now_real();
    t.start_cpu = now_cpu();
}

double timer_real_seconds(const Timer& t) { return t.running ? now_real() - t.start_real : 0.0; }

double timer_cpu_seconds(const Timer& t) { return t.running ? now_cpu() - t.start_cpu : 0.0; }

// Seconds of a monotonic clock with 64-bit range: no wrap during any search.
double now_real() { return platform_monotonic_seconds(); }

double now_cpu() { return platform_cpu_seconds(); }
