// Stack use of a search, measured on a thread with the helpers' stack: the
// region below the thread's entry is painted, a search runs, and the deepest
// byte it overwrote gives the bytes per ply of the recursion.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "driver_fixture.h"
#include "platform/platform.h"
#include "search/threads.h"

namespace {

constexpr size_t PAINT_BYTES = 2u << 20;
constexpr unsigned char PAINT = 0x5A;

struct StackProbe {
    const char* fen;
    int depth;
    uintptr_t low;   // address of the lowest painted byte
    uintptr_t high;  // one past the highest painted byte
    size_t used;
    int seldepth;
};

__attribute__((noinline)) void paint(StackProbe& p) {
    volatile unsigned char area[PAINT_BYTES];
    for (size_t i = 0; i < PAINT_BYTES; i++) area[i] = PAINT;
    p.low = reinterpret_cast<uintptr_t>(&area[0]);
    p.high = p.low + PAINT_BYTES;
}

void probe_body(void* arg) {
    StackProbe& p = *static_cast<StackProbe*>(arg);
    paint(p);
    board_from_fen(root_board, p.fen);
    search_reset();
    search_limits.depth_capped = true;
    search_limits.depth_cap = p.depth;
    search_run(root_board);
    // The stack grows down: the lowest byte that lost its paint is the deepest
    // the search reached.
    const unsigned char* q = reinterpret_cast<const unsigned char*>(p.low);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(p.high);
    while (q < end && *q == PAINT) q++;
    p.used = static_cast<size_t>(end - q);
    p.seldepth = search_threads[0].seldepth;
}

}  // namespace

TEST_F(DriverTest, SearchFramesFitTheHelperStackFor256Plies) {
    StackProbe probes[] = {
        {"r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12", 9, 0, 0, 0, 0},
        {"8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 w - - 0 40", 14, 0, 0, 0, 0},
    };
    SearchSwitches saved = search_switches;
    search_switches.use_helpers = false;
    for (StackProbe& p : probes) {
        SCOPED_TRACE(p.fen);
        platform_run_on_stack(probe_body, &p, HELPER_STACK_BYTES);
        ASSERT_GT(p.seldepth, 10);
        ASSERT_LT(p.used, PAINT_BYTES) << "the search went below the painted region";
        double per_ply = static_cast<double>(p.used) / (p.seldepth + 1);
        std::printf("stack: %zu bytes for %d plies, %.0f bytes per ply, 256 plies %.0f KB of %zu KB\n", p.used,
                    p.seldepth, per_ply, per_ply * 256 / 1024, HELPER_STACK_BYTES / 1024);
        // Twice the measured need of 256 plies must fit.
        EXPECT_LT(2 * 256 * per_ply, static_cast<double>(HELPER_STACK_BYTES));
    }
    search_switches = saved;
}
