// STUB: replaced by the search module.
#include "search/report.h"
std::mutex output_lock;
void report_best_move() {}
