// The mutual-exclusion lock of the search's output and of whole-line writes,
// and the two ways a waiting thread gives the processor away.
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include "platform/platform.h"

struct PlatformLock {
    pthread_mutex_t mutex;
};

PlatformLock* platform_lock_create() {
    PlatformLock* lock = new PlatformLock;
    pthread_mutex_init(&lock->mutex, nullptr);
    return lock;
}

void platform_lock_enter(PlatformLock* lock) { pthread_mutex_lock(&lock->mutex); }

void platform_lock_leave(PlatformLock* lock) { pthread_mutex_unlock(&lock->mutex); }

void platform_yield() { sched_yield(); }

void platform_sleep_ms(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}
