// Perft throughput, single-threaded: leaf counts of a few standard positions
// (the last ply bulk-counted from the legal list), checked against their known
// totals, with the leaves per second. Optional argument: extra depth (default
// 0; negative values make a quick run).
#include <cstdio>
#include <cstdlib>

#include "base/timer.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/perft.h"
#include "board/tables.h"
#include "uci/options.h"
#include "uci/settings.h"

namespace {

struct PerftCase {
    const char* fen;
    int depth;
    uint64_t leaves;
};

const PerftCase CASES[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 119060324ULL},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 193690690ULL},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083ULL},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292ULL},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 89941194ULL},
};

Board board;

}  // namespace

int main(int argc, char** argv) {
    int extra = argc > 1 ? std::atoi(argv[1]) : 0;
    tables_init();
    keys_init();
    options_load_defaults();
    uci_apply_options();
    uint64_t total = 0;
    double total_seconds = 0;
    bool all_match = true;
    for (const PerftCase& c : CASES) {
        int depth = c.depth + extra;
        if (depth < 1) depth = 1;
        board_from_fen(board, c.fen);
        double start = now_real();
        uint64_t leaves = perft(board, depth);
        double seconds = now_real() - start;
        bool match = depth != c.depth || leaves == c.leaves;
        all_match = all_match && match;
        std::printf("depth %d %12llu leaves %7.3f s %6.1f M/s%s  %s\n", depth, static_cast<unsigned long long>(leaves),
                    seconds, leaves / seconds / 1e6, match ? "" : "  WRONG COUNT", c.fen);
        total += leaves;
        total_seconds += seconds;
    }
    std::printf("total %llu leaves in %.3f s = %.1f million leaves per second\n", static_cast<unsigned long long>(total),
                total_seconds, total / total_seconds / 1e6);
    return all_match ? 0 : 1;
}
