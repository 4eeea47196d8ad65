// The helper threads of the parallel search. Each one parks on its own
// counting semaphore between searches: a wake posted before the helper has
// parked again still counts, so back-to-back searches never lose a helper.
#include "search/threads.h"

#include <cstdint>

#include "base/util.h"
#include "platform/platform.h"
#include "search/search.h"

std::atomic<bool> threads_exit;

namespace {

PlatformSemaphore* helper_wake[MAX_THREADS];
bool helpers_created = false;

void helper_body(void* arg) { helper_main(search_threads[static_cast<int>(reinterpret_cast<intptr_t>(arg))]); }

}  // namespace

void helpers_create() {
    if (helpers_created) return;
    for (int t = 1; t < search_threads_built; t++) helper_wake[t] = platform_semaphore_create();
    for (int t = 1; t < search_threads_built; t++)
        if (!platform_thread_start(helper_body, reinterpret_cast<void*>(static_cast<intptr_t>(t)),
                                   HELPER_STACK_BYTES))
            fatal_error("helpers_create(): platform_thread_start() failed\n");
    helpers_created = search_threads_built > 1;
}

bool helpers_ready() { return helpers_created; }

void helpers_resume() {
    if (!helpers_created) return;
    for (int t = 1; t < search_thread_count; t++) platform_semaphore_post(helper_wake[t]);
}

void helpers_release() {
    if (!helpers_created) return;
    for (int t = 1; t < search_threads_built; t++) platform_semaphore_post(helper_wake[t]);
}

void helper_main(SearchThread& th) {
    PlatformSemaphore* wake = helper_wake[&th - search_threads];
    for (;;) {
        platform_semaphore_wait(wake);
        if (threads_exit.load(std::memory_order_acquire)) return;
        search_iterate(th);
        // Release: the main thread reads this helper's lines and statistics
        // once it sees done.
        th.done.store(true, std::memory_order_release);
    }
}

void helpers_stop_and_wait() {
    for (int t = 1; t < search_thread_count; t++) search_threads[t].stop.store(true, std::memory_order_relaxed);
    for (int t = 1; t < search_thread_count; t++)
        while (!search_threads[t].done.load(std::memory_order_acquire)) platform_yield();
}
