// The global state of a search: the limits of the current "go", one record per
// search thread with what the threads do for all of them, and the root
// position and move list the threads copy; and the statistics each thread
// reads from its clock.
#include "search/search.h"

#include <algorithm>

int search_threads_built = 1;
int search_thread_count = 1;
SearchSettings search_settings;
SearchSwitches search_switches = {true, true, true, true, true};
SearchLimits search_limits;
SearchThread search_threads[MAX_THREADS];
Board root_board;
MoveList root_moves;
void (*search_input_hook)() = nullptr;
Move (*search_book_hook)(Board& b) = nullptr;

double search_elapsed() { return std::max(timer_real_seconds(search_threads[0].timer), 0.0); }

void search_allocate_tables() {
    for (int t = 0; t < search_threads_built; t++) eval_caches_allocate(search_threads[t].eval);
}

void search_set_eval_settings(const EvalSettings& next) {
    unsigned stale = eval_settings_set(next);
    // Parked threads too: their caches must be fresh when "Threads" calls them in.
    for (int t = 0; t < search_threads_built; t++) eval_caches_wipe(search_threads[t].eval, stale);
}

void search_stop_threads() {
    for (int t = 0; t < search_thread_count; t++) search_threads[t].stop = true;
}

void search_refresh_all_stats() {
    for (int t = 0; t < search_thread_count; t++) search_refresh_stats(search_threads[t]);
}

void search_refresh_stats(SearchThread& th) {
    double real = std::max(timer_real_seconds(th.timer), 0.0);
    th.elapsed = real;
    th.nps = real >= 1.0 ? static_cast<double>(th.nodes) / real : 0.0;
    double cpu = std::max(timer_cpu_seconds(th.timer), 0.0);
    real = std::max(timer_real_seconds(th.timer), 0.0);
    th.cpu_load = (cpu > 0.0 && real > 0.0) ? std::min(cpu / real, 1.0) : 0.0;
}
