// The helper search threads: created once parked, woken for every search.
#pragma once

#include <atomic>
#include <cstddef>

struct SearchThread;

extern std::atomic<bool> threads_exit;

// Stack of each search thread. A ply of the recursion costs about 3 KB
// (search_alpha_beta's frame with its move picker and child line is 2960
// bytes in a release build, a quiescence frame 2368), so 256 plies need about
// 750 KB; 8 MB leaves room for slower builds and sanitizer frames.
constexpr size_t HELPER_STACK_BYTES = 8u << 20;

void helpers_create();
// True once helpers_create has run (always false in a one-thread build).
bool helpers_ready();
// Wakes the helpers that take part in the search (search_thread_count).
void helpers_resume();
// Wakes every helper, parked or not, to see threads_exit.
void helpers_release();
void helper_main(SearchThread& th);
// Sets stop on the helpers that take part and waits until each has set done.
void helpers_stop_and_wait();
