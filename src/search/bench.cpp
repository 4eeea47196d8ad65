// The bench: a fixed-depth search of a fixed set of positions on thread 0
// alone, each with an empty table. Nothing else influences it (no book, no
// input, no helper threads, no clock), so its node count is a fingerprint of
// the search and evaluation code.
#include "search/bench.h"

#include "search/search.h"
#include "search/tt.h"

namespace {

// Openings, middlegames with and without castling rights, a side in check,
// an en-passant capture, endgames of every kind, promotions and short mates.
const char* const BENCH_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3",
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P1B2/2P2N2/PP1N1PPP/R2QR1K1 b - - 0 11",
    "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7",
    "r2qkb1r/pp2pppp/2n2n2/3p1b2/3P1B2/2N1PN2/PP3PPP/R2QKB1R b KQkq - 0 7",
    "rnbqk1nr/pppp1ppp/8/4P3/1b6/8/PPP1PPPP/RNBQKBNR w KQkq - 1 3",
    "r1bqkb1r/pppp1ppp/8/4p3/2B1n3/3n1N2/PPPP1PPP/RNBQK2R w KQkq - 0 6",
    "6k1/5ppp/8/8/8/8/r4PPP/1Q4K1 w - - 0 1",
    "8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 w - - 0 40",
    "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1",
    "8/1p3k2/p1p5/P1P5/1P6/5K2/8/8 w - - 0 1",
    "8/6k1/6p1/3Q4/8/6P1/5PK1/4q3 w - - 0 1",
    "8/4kp2/2n3p1/7p/4B2P/6P1/5PK1/8 w - - 0 1",
    "8/8/3k4/8/2r5/8/3BK3/4N3 b - - 0 1",
    "8/P7/8/8/7k/8/p7/6K1 w - - 0 1",
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
    "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1",
    "8/8/7k/R7/8/8/8/1R4K1 w - - 0 1",
};

// Runs one position to `depth` with everything that could make the count
// vary switched off.
uint64_t bench_position(const char* fen, int depth) {
    static Board root;  // too large to want on the stack
    board_from_fen(root, fen);
    tt_clear();
    tt_set_generation(0);
    search_reset();
    search_limits.depth_capped = true;
    search_limits.depth_cap = depth;
    search_run(root);
    return search_threads[0].nodes;
}

}  // namespace

int bench_position_count() { return static_cast<int>(sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0]); }

const char* bench_position_fen(int i) { return BENCH_POSITIONS[i]; }

uint64_t bench_run(int depth) {
    SearchSwitches saved_switches = search_switches;
    search_switches = SearchSwitches{false, false, false, false, false};
    uint64_t nodes = 0;
    for (const char* fen : BENCH_POSITIONS) nodes += bench_position(fen, depth);
    search_switches = saved_switches;
    search_reset();
    return nodes;
}
