/*
 * Runs short timed searches one after another on the engine's global root board and search
 * threads, and checks each one's captured output. A seeded generator picks the position, the time
 * limit and, for about half the searches, a moment at which a second thread raises the stop flags.
 * Meanwhile a background thread watches a progress counter and aborts the program when it stands
 * still. The search switches are global too, so they are saved before the loop and put back after
 * it.
 */
#include "stress_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "support/driver_support.h"
#include "search/report.h"
#include "search/time_control.h"
#include "search/search.h"
#include "support/epd.h"

namespace {

// Ends the test program when a search hangs, instead of hanging the suite.
struct Watchdog {
    std::atomic<int> progress{0};
    std::atomic<bool> finished{false};
    std::thread thread;

    Watchdog() {
        thread = std::thread([this] {
            // Differs from the initial progress of 0, so the first pass counts as a change and
            // starts the clock.
            int seen = -1;
            auto since = std::chrono::steady_clock::now();
            while (!finished) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                // Holds the index of the running search: after search 2 it is 3, so a hang in the
                // next one is reported as search 3.
                int now = progress;
                if (now != seen) {
                    seen = now;
                    since = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(60)) {
                    std::fprintf(stderr, "search %d hangs\n", now);
                    std::abort();
                }
            }
        });
    }
    ~Watchdog() {
        finished = true;
        thread.join();
    }
};

}  // namespace

void stress_searches(int count, unsigned seed) {
    driver_engine_init();
    std::vector<EpdPosition> positions = epd_load_perft();
    ASSERT_FALSE(positions.empty());
    SearchSwitches saved = search_switches;
    search_switches = SearchSwitches{true, false, false, true, true};
    std::mt19937 rng(seed);
    Watchdog watchdog;
    for (int i = 0; i < count; i++) {
        const std::string& fen = positions[rng() % positions.size()].fen;
        int movetime_ms = 1 + static_cast<int>(rng() % 30);
        // A delay of 0 to 29 ms, or -1 for no stop; it may exceed the time limit, so some stops
        // come after the search has ended.
        int stop_ms = rng() % 2 ? static_cast<int>(rng() % 30) : -1;
        SCOPED_TRACE("search " + std::to_string(i) + " of " + fen + " movetime " + std::to_string(movetime_ms) +
                     " stop " + std::to_string(stop_ms));

        board_from_fen(root_board, fen.c_str());
        search_reset();
        search_limits.time_capped = true;
        // Five times the hard limit, so the hard one comes first: 20 ms gives 0.1 s soft and 0.02
        // s hard.
        search_limits.soft_limit = 5 * movetime_ms / 1000.0;
        search_limits.hard_limit = movetime_ms / 1000.0;
        capture_begin();
        std::thread stopper;
        if (stop_ms >= 0)
            stopper = std::thread([stop_ms] {
                std::this_thread::sleep_for(std::chrono::milliseconds(stop_ms));
                for (int t = 0; t < search_thread_count; t++) search_threads[t].stop = true;
            });
        search_run(root_board);
        // Joined before the next search is set up, so a late stop is not raised in the middle of
        // it.
        if (stopper.joinable()) stopper.join();
        search_refresh_all_stats();
        report_best_move();
        std::vector<std::string> out = capture_end();
        watchdog.progress = i + 1;

        int answers = 0;
        for (const std::string& line : out) {
            if (!starts_with(line, "bestmove")) continue;
            answers++;
            std::vector<std::string> w = split_words(line);
            ASSERT_GE(w.size(), 2u);
            std::vector<std::string> moves = {w[1]};
            // Four words mean "bestmove X ponder Y", and the ponder move is checked along with the
            // best move.
            if (w.size() == 4) moves.push_back(w[3]);
            std::string why;
            EXPECT_TRUE(moves_are_legal(fen, moves, why)) << why << ": " << line;
        }
        EXPECT_EQ(answers, 1);
        // Below the shortest hard limit worth waking them for, the helpers
        // stay parked.
        bool helpers = search_limits.hard_limit >= HELPER_MIN_HARD_LIMIT;
        for (int t = 1; t < search_thread_count; t++) {
            if (helpers) {
                EXPECT_GT(search_threads[t].nodes, 0u) << "helper " << t << " took no part";
            } else {
                EXPECT_EQ(search_threads[t].nodes, 0u) << "helper " << t << " woken for a spent budget";
            }
            EXPECT_EQ(search_threads[t].done.load(), helpers) << "helper " << t;
        }
        if (::testing::Test::HasFailure()) break;
    }
    search_switches = saved;
}
