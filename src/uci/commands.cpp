#include "uci/commands.h"

#include <cstdlib>
#include <cstring>

#include "base/timer.h"
#include "base/util.h"
#include "board/perft.h"
#include "eval/eval.h"
#include "search/bench.h"
#include "uci/startup.h"
#include "uci/state.h"

namespace {

constexpr int BENCH_DEFAULT_DEPTH = 11;

#ifdef BRENK_EVAL_STATS
double percent(uint64_t part, uint64_t whole) { return whole ? 100.0 * part / whole : 0.0; }

// The bench runs on thread 0 alone, so its counters are the whole story.
void bench_eval_stats() {
    const EvalStats& s = eval_stats[0];
    uci_send("Evaluations: %llu, lazy shortcut %.1f%%", static_cast<unsigned long long>(s.evaluations),
             percent(s.lazy_cuts, s.evaluations));
    uci_send("Material table: %llu probes, %.1f%% hits", static_cast<unsigned long long>(s.material_probes),
             percent(s.material_hits, s.material_probes));
    uci_send("Pawn table: %llu probes, %.1f%% hits", static_cast<unsigned long long>(s.pawn_probes),
             percent(s.pawn_hits, s.pawn_probes));
    uci_send("Score cache: %llu probes, %.1f%% hits", static_cast<unsigned long long>(s.score_probes),
             percent(s.score_hits, s.score_probes));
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

// Thread 0's tables are idle between searches, so the command may use them.
void eval_command() {
    EvalBreakdown x;
    eval_breakdown(game_board, 0, x);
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
    eval_stats[0] = EvalStats{};
#endif
    uint64_t nodes = bench_run(depth);
    double seconds = now_real() - start;
    uci_send("Nodes searched: %llu", static_cast<unsigned long long>(nodes));
    uci_send("Nodes/second: %.0f", seconds > 0.0 ? static_cast<double>(nodes) / seconds : 0.0);
#ifdef BRENK_EVAL_STATS
    bench_eval_stats();
#endif
}
