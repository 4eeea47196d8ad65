// The one place that talks to the operating system. A port to another system
// replaces the implementation files of this directory only.
#pragma once

#include <cstddef>
#include <cstdint>

// Clocks, in seconds.
double platform_monotonic_seconds();
double platform_cpu_seconds();

// Input polling on standard input: true when a read would not block, also when
// the other end has closed (the read then meets end of input).
bool platform_stdin_readable();

// One write of the whole buffer to standard output.
void platform_write_stdout(const char* data, size_t size);

// Run-time library loading.
void* platform_library_open(const char* path);
void* platform_library_symbol(void* library, const char* name);
void platform_library_close(void* library);

// Threads with an explicit stack size, and a counting semaphore that keeps
// early wakes.
struct PlatformSemaphore;
PlatformSemaphore* platform_semaphore_create();
void platform_semaphore_post(PlatformSemaphore* s);
void platform_semaphore_wait(PlatformSemaphore* s);
// For short-lived semaphores (tests); the engine's live until process exit.
void platform_semaphore_destroy(PlatformSemaphore* s);
bool platform_thread_start(void (*body)(void*), void* arg, size_t stack_bytes);
// Runs body(arg) on a new thread with the given stack and waits for it to end;
// lets the main search thread run on a stack of known size.
void platform_run_on_stack(void (*body)(void*), void* arg, size_t stack_bytes);
