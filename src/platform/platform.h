// The one place that talks to the operating system. Each system has its own
// implementation directory beside this header (posix/, windows/); the build
// compiles exactly one of them.
#pragma once

#include <cstddef>
#include <cstdint>

// Clocks, in seconds.
double platform_monotonic_seconds();
double platform_cpu_seconds();

// Standard input delivers its bytes as they come, on every system, so that
// the line reader alone decides where a line ends.
void platform_stdin_bytes();

// Input polling on standard input: true when a read would not block, also when
// the other end has closed (the read then meets end of input).
bool platform_stdin_readable();

// One write of the whole buffer to standard output.
void platform_write_stdout(const char* data, size_t size);

// Ends the process with `code` at once, also while other threads run: no exit
// handlers and no library's unload code run; the system closes the files and
// releases the memory and the libraries.
[[noreturn]] void platform_exit_now(int code);

// Memory for a large table read at random (the transposition table), laid
// out for the system's large pages where it has them; null when there is
// not enough memory. Released only by platform_large_free.
void* platform_large_alloc(size_t bytes);
void platform_large_free(void* p);

// Run-time library loading.
void* platform_library_open(const char* path);
void* platform_library_symbol(void* library, const char* name);
void platform_library_close(void* library);
// The folder of the running program, with its final separator, into `out`;
// false when the system does not tell or it does not fit.
bool platform_program_dir(char* out, size_t size);
// The character between the folders of a list, as GUIs send a list in an
// option: ':' on POSIX systems, ';' on Windows, whose paths hold ':'.
char platform_path_list_separator();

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

// A mutual-exclusion lock between the threads of this process (a critical
// section on Windows). Not recursive. Locks live until process exit.
struct PlatformLock;
PlatformLock* platform_lock_create();
void platform_lock_enter(PlatformLock* lock);
void platform_lock_leave(PlatformLock* lock);
// Offers the rest of the time slice to another ready thread; for the short
// busy waits of the search.
void platform_yield();
// Gives up the processor for about `ms` milliseconds (at least one tick of
// the system's scheduler): for a wait that must keep polling without
// spending a core.
void platform_sleep_ms(int ms);
