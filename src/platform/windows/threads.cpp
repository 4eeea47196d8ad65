// Threads and the parking primitive of the helper search threads.
#include <climits>

#include <process.h>

#include "platform/platform.h"
#include "platform/windows/windows_api.h"

// A counting semaphore: a release that arrives before the wait is kept, so a
// helper woken just before it parks itself does not sleep through the search.
// Suspending the thread itself would lose exactly that wake: a resume of a
// thread that has not suspended yet does nothing.
struct PlatformSemaphore {
    HANDLE handle;
};

PlatformSemaphore* platform_semaphore_create() {
    PlatformSemaphore* s = new PlatformSemaphore;
    s->handle = CreateSemaphoreA(nullptr, 0, LONG_MAX, nullptr);
    return s;
}

void platform_semaphore_post(PlatformSemaphore* s) { ReleaseSemaphore(s->handle, 1, nullptr); }

void platform_semaphore_wait(PlatformSemaphore* s) { WaitForSingleObject(s->handle, INFINITE); }

void platform_semaphore_destroy(PlatformSemaphore* s) {
    CloseHandle(s->handle);
    delete s;
}

namespace {

struct ThreadStart {
    void (*body)(void*);
    void* arg;
    HANDLE running;  // set by the new thread once it runs our code
    bool detached;
};

unsigned __stdcall thread_trampoline(void* p) {
    ThreadStart start = *static_cast<ThreadStart*>(p);
    SetEvent(start.running);
    start.body(start.arg);
    // A detached thread's body returns only when the process is about to end
    // (the helpers after "quit"). Ending the thread then would race the end
    // of the process, and under Wine a thread that ends while its process
    // exits crashes the process now and then (about once in a hundred quits
    // of the sixteen-thread program); the thread waits for the end instead.
    if (start.detached)
        for (;;) Sleep(INFINITE);
    return 0;
}

// The C library's thread start, so that its per-thread data is set up for the
// new thread. The stack size is a reservation of address space: the search
// recurses deeply, but a 32-bit process must not commit 8 MB per thread.
// Returns only once the thread runs: a process that ends while one of its
// threads is still being set up can crash under Wine (seen with "isready"
// followed at once by the end of input), and the thread is parked long
// before any search needs it anyway.
HANDLE start_thread(void (*body)(void*), void* arg, size_t stack_bytes, bool detached) {
    ThreadStart start{body, arg, CreateEventA(nullptr, FALSE, FALSE, nullptr), detached};
    if (start.running == nullptr) return nullptr;
    uintptr_t handle = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), thread_trampoline, &start,
                                      STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle != 0) WaitForSingleObject(start.running, INFINITE);
    CloseHandle(start.running);
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

// The handle is closed at once: the helpers live until process exit and
// nobody waits for them.
bool platform_thread_start(void (*body)(void*), void* arg, size_t stack_bytes) {
    HANDLE thread = start_thread(body, arg, stack_bytes, true);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

void platform_run_on_stack(void (*body)(void*), void* arg, size_t stack_bytes) {
    HANDLE thread = start_thread(body, arg, stack_bytes, false);
    if (thread == nullptr) {
        // No thread to be had: the current stack is the only one left.
        body(arg);
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
