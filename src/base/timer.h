// The stopwatch of each search thread, and the two clocks it reads.
#pragma once

struct Timer {
    double start_real;
    double start_cpu;
    bool running;
};

void timer_clear(Timer& t);
void timer_start(Timer& t);
double timer_real_seconds(const Timer& t);
double timer_cpu_seconds(const Timer& t);
double now_real();
double now_cpu();
