// STUB: replaced by the search module.
#include "search/bench.h"
void bench_command(const char*) {}
