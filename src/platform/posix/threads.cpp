// Threads and the parking primitive of the helper search threads.
#include <cerrno>
#include <climits>

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include "platform/platform.h"

// A counting semaphore: a post that arrives before the wait is kept, so a
// helper woken just before it parks itself does not sleep through the search.
struct PlatformSemaphore {
    sem_t sem;
};

PlatformSemaphore* platform_semaphore_create() {
    PlatformSemaphore* s = new PlatformSemaphore;
    sem_init(&s->sem, 0, 0);
    return s;
}

void platform_semaphore_post(PlatformSemaphore* s) { sem_post(&s->sem); }

void platform_semaphore_wait(PlatformSemaphore* s) {
    while (sem_wait(&s->sem) != 0 && errno == EINTR) {
    }
}

void platform_semaphore_destroy(PlatformSemaphore* s) {
    sem_destroy(&s->sem);
    delete s;
}

namespace {

struct ThreadStart {
    void (*body)(void*);
    void* arg;
};

void* thread_trampoline(void* p) {
    ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    start.body(start.arg);
    return nullptr;
}

// The search recurses deeply with a board copy per ply; the stack size is
// asked for explicitly instead of trusting the system default. The request is
// raised to the system minimum and rounded to whole pages, as pthreads needs.
size_t usable_stack_size(size_t stack_bytes) {
    size_t minimum = PTHREAD_STACK_MIN;
    if (stack_bytes < minimum) stack_bytes = minimum;
    long page = sysconf(_SC_PAGESIZE);
    size_t p = page > 0 ? static_cast<size_t>(page) : 4096;
    return (stack_bytes + p - 1) / p * p;
}

bool start_thread(pthread_t& id, void (*body)(void*), void* arg, size_t stack_bytes, bool detached) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, usable_stack_size(stack_bytes));
    pthread_attr_setdetachstate(&attr, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
    ThreadStart* start = new ThreadStart{body, arg};
    int rc = pthread_create(&id, &attr, thread_trampoline, start);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete start;
        return false;
    }
    return true;
}

}  // namespace

// Detached: the helpers live until process exit and nobody joins them.
bool platform_thread_start(void (*body)(void*), void* arg, size_t stack_bytes) {
    pthread_t id;
    return start_thread(id, body, arg, stack_bytes, true);
}

void platform_run_on_stack(void (*body)(void*), void* arg, size_t stack_bytes) {
    pthread_t id;
    if (!start_thread(id, body, arg, stack_bytes, false)) {
        // No thread to be had: the current stack is the only one left.
        body(arg);
        return;
    }
    pthread_join(id, nullptr);
}
