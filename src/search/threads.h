// The helper search threads: created once parked, woken for every search.
#pragma once

#include <atomic>

extern std::atomic<bool> threads_exit;

void helpers_create();
void helpers_resume();
void helper_main(int thread);
// Sets stop on threads 1..N-1 and waits until each has set done.
void helpers_stop_and_wait();
