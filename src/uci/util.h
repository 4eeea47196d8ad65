// Small shared services: fatal errors, allocation, line input and output,
// text comparison, stopwatches and the book's random numbers.
#pragma once

#include <cstddef>
#include <cstdio>

[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void* my_malloc(size_t bytes);
void mem_free(void* p);
bool my_file_read_line(FILE* in, char* buffer, int size);
void uci_send(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool text_equal(const char* a, const char* b);
bool text_equal_nocase(const char* a, const char* b);
void text_assign(char** target, const char* text);

struct Timer {
    double start_real;
    double start_cpu;
    bool running;
};

void timer_clear(Timer& t);
void timer_start(Timer& t);
double timer_real_seconds(const Timer& t);
double timer_cpu_seconds(const Timer& t);
double now_real();
double now_cpu();

void random_seed(unsigned seed);
int random_draw();  // 0..32767
