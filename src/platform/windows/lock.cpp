// The mutual-exclusion lock of the search's output and of whole-line writes:
// a critical section, which stays in user mode while nobody else holds it;
// and the two ways a waiting thread gives the processor away.
#include "platform/platform.h"
#include "platform/windows/windows_api.h"

struct PlatformLock {
    CRITICAL_SECTION section;
};

PlatformLock* platform_lock_create() {
    PlatformLock* lock = new PlatformLock;
    InitializeCriticalSection(&lock->section);
    return lock;
}

void platform_lock_enter(PlatformLock* lock) { EnterCriticalSection(&lock->section); }

void platform_lock_leave(PlatformLock* lock) { LeaveCriticalSection(&lock->section); }

void platform_yield() { SwitchToThread(); }

void platform_sleep_ms(int ms) { Sleep(static_cast<DWORD>(ms)); }
