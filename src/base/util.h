// Small shared services of every module: fatal errors, allocation, line
// input and output, and the book's random numbers.
#pragma once

#include <cstddef>
#include <cstdio>

[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Called with the formatted message before a fatal exit; null in the
// programs. A harness that drives the engine in-process sets it so that a
// fatal exit with a known message is an outcome it can see, not a lost process.
extern void (*fatal_hook)(const char* message);
void* my_malloc(size_t bytes);
void mem_free(void* p);
// The same for a large table read at random (platform_large_alloc).
void* my_malloc_large(size_t bytes);
void mem_free_large(void* p);
bool my_file_read_line(FILE* in, char* buffer, int size);
void uci_send(const char* format, ...) __attribute__((format(printf, 1, 2)));

void random_seed(unsigned seed);
int random_draw();  // 0..32767
