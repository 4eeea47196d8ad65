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
};

unsigned __stdcall thread_trampoline(void* p) {
    ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    start.body(start.arg);
    return 0;
}

// The C library's thread start, so that its per-thread data is set up for the
// new thread. The stack size is a reservation of address space: the search
// recurses deeply, but a 32-bit process must not commit 8 MB per thread.
HANDLE start_thread(void (*body)(void*), void* arg, size_t stack_bytes) {
    ThreadStart* start = new ThreadStart{body, arg};
    uintptr_t handle = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), thread_trampoline, start,
                                      STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle == 0) {
        delete start;
        return nullptr;
    }
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

// The handle is closed at once: the helpers live until process exit and
// nobody waits for them.
bool platform_thread_start(void (*body)(void*), void* arg, size_t stack_bytes) {
    HANDLE thread = start_thread(body, arg, stack_bytes);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

void platform_run_on_stack(void (*body)(void*), void* arg, size_t stack_bytes) {
    HANDLE thread = start_thread(body, arg, stack_bytes);
    if (thread == nullptr) {
        // No thread to be had: the current stack is the only one left.
        body(arg);
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
