// Test programs link the engine library directly and search with four threads.
#include "board/types.h"

const int search_thread_count = 4;
const char* const search_thread_banner = "Four thread/quad cpu version.\n";
