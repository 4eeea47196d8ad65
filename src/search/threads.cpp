// STUB: replaced by the search module.
#include "search/threads.h"
std::atomic<bool> threads_exit;
void helpers_create() {}
void helpers_resume() {}
