// The helper search threads: created once parked, woken for every search.
#pragma once

#include <atomic>
#include <cstddef>

extern std::atomic<bool> threads_exit;

// Stack of each helper thread. A search frame of the main search is a few
// kilobytes (move list, picker, child line); 256 plies of them, with the
// quiescence and evaluation frames at the tip, need well under this.
constexpr size_t HELPER_STACK_BYTES = 8u << 20;

void helpers_create();
// True once helpers_create has run (always false in a one-thread build).
bool helpers_ready();
void helpers_resume();
void helper_main(int thread);
// Sets stop on threads 1..N-1 and waits until each has set done.
void helpers_stop_and_wait();
