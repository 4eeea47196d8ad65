// Make+unmake throughput: every legal move of a few varied positions is made
// and taken back over and over. Prints the pairs per second.
#include <cstdio>
#include <cstdlib>

#include "base/timer.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "uci/options.h"
#include "uci/settings.h"

namespace {

const char* const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};
constexpr int POSITION_COUNT = sizeof POSITIONS / sizeof POSITIONS[0];

// boards[p] and lists[p] belong together: the list is generated once from that board and replayed
// in every round, which works only because each unmake brings the board back to the position the
// moves were generated for.
Board boards[POSITION_COUNT];
MoveList lists[POSITION_COUNT];

}  // namespace

int main(int argc, char** argv) {
    long rounds = argc > 1 ? std::atol(argv[1]) : 400000;
    tables_init();
    keys_init();
    options_load_defaults();
    uci_apply_options();
    int moves_per_round = 0;
    for (int p = 0; p < POSITION_COUNT; p++) {
        board_from_fen(boards[p], POSITIONS[p]);
        movegen_legal(lists[p], boards[p]);
        // One round makes each listed move once, so this sum times the rounds is the number of
        // pairs: the initial position adds its 20 legal moves, or 8 million pairs at the default
        // 400000 rounds.
        moves_per_round += lists[p].count;
    }

    // Adding the key after each make and printing the sum gives the loop a visible result, which
    // keeps its work from being optimised away; the unsigned sum may wrap.
    uint64_t checksum = 0;
    UndoRecord undo;
    double start = now_real();
    for (long r = 0; r < rounds; r++) {
        for (int p = 0; p < POSITION_COUNT; p++) {
            Board& b = boards[p];
            const MoveList& list = lists[p];
            for (int i = 0; i < list.count; i++) {
                move_make(b, list.moves[i], undo);
                checksum += b.key;
                move_unmake(b, list.moves[i], undo);
            }
        }
    }
    double seconds = now_real() - start;
    double pairs = static_cast<double>(rounds) * moves_per_round;
    std::printf("make+unmake pairs: %.0f in %.3f s = %.1f million per second (checksum %016llx)\n", pairs, seconds,
                pairs / seconds / 1e6, static_cast<unsigned long long>(checksum));
    return 0;
}
