#include "uci/commands.h"

#include <cstdlib>
#include <cstring>

#include "base/timer.h"
#include "base/util.h"
#include "board/perft.h"
#include "eval/eval.h"
#include "search/bench.h"
#include "search/search.h"
#include "uci/startup.h"
#include "uci/state.h"

namespace {

constexpr int BENCH_DEFAULT_DEPTH = 11;

#ifdef BRENK_EVAL_STATS
double percent(uint64_t part, uint64_t whole) { return whole ? 100.0 * part / whole : 0.0; }

template <typename Table>
void cache_stats(const char* name, const Table& t) {
    uci_send("%s: %llu probes, %.1f%% hits", name, static_cast<unsigned long long>(t.probes), percent(t.hits, t.probes));
}

// The bench runs on thread 0 alone, so its counters are the whole story.
void bench_eval_stats(const EvalCaches& s) {
    uci_send("Evaluations: %llu, lazy shortcut %.1f%%", static_cast<unsigned long long>(s.evaluations),
             percent(s.lazy_cuts, s.evaluations));
    cache_stats("Material table", s.material);
    cache_stats("Pawn table", s.pawns);
    cache_stats("Score cache", s.scores);
}

void clear_eval_stats(EvalCaches& s) {
    s.evaluations = s.lazy_cuts = 0;
    s.material.probes = s.material.hits = s.pawns.probes = s.pawns.hits = s.scores.probes = s.scores.hits = 0;
}
#endif

}  // namespace

void perft_command(const char* line) {
    // "perft N": a line without a depth is ignored like any unknown command.
    const char* arg = line + 5;
    while (*arg == ' ') ++arg;
    char* end = nullptr;
    long depth = std::strtol(arg, &end, 10);
    if (end == arg) return;
    static Board scratch;  // the game board stays untouched; too large for the stack of a small thread
    board_clone(scratch, game_board);
    perft_divide(scratch, static_cast<int>(depth));
}

// Thread 0's caches are idle between searches, so the command may use them.
void eval_command() {
    EvalTrace x;
    eval_traced(game_board, search_threads[0].eval, x);
    uci_send("%-20s %8s %8s", "term (White's view)", "opening", "endgame");
    for (int t = 0; t < EVAL_TERM_COUNT; t++) uci_send("%-20s %8d %8d", EVAL_TERM_NAMES[t], x.opening[t], x.endgame[t]);
    uci_send("phase: %d (0 opening .. 256 endgame)", x.phase);
    uci_send("draw multipliers: White %d, Black %d (16 = no scaling)", x.mul[WHITE], x.mul[BLACK]);
    uci_send("Final evaluation: %d", x.score);
}

void bench_command(const char* line) {
    int depth = BENCH_DEFAULT_DEPTH;
    const char* p = std::strstr(line, "bench");
    if (p != nullptr) {
        int given = std::atoi(p + 5);
        if (given > 0) depth = given;
    }
    uci_init_once();
    double start = now_real();
#ifdef BRENK_EVAL_STATS
    clear_eval_stats(search_threads[0].eval);
#endif
    uint64_t nodes = bench_run(depth);
    double seconds = now_real() - start;
    uci_send("Nodes searched: %llu", static_cast<unsigned long long>(nodes));
    uci_send("Nodes/second: %.0f", seconds > 0.0 ? static_cast<double>(nodes) / seconds : 0.0);
#ifdef BRENK_EVAL_STATS
    bench_eval_stats(search_threads[0].eval);
#endif
}
