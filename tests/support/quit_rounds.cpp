/*
 * Runs one fresh engine process per round: it sets the library path, starts an endless search,
 * reads output until the delay is over, then ends the engine and records its exit code. A round
 * whose engine does not start keeps loaded false and exit code -1.
 */
#include "support/quit_rounds.h"

#include <chrono>

#include "support/engine_process.h"

namespace {

constexpr double WAIT = 60.0;
constexpr int FIRST_DELAY_MS = 50;
constexpr int LAST_DELAY_MS = 600;

}  // namespace

std::vector<QuitRound> quit_mid_search(const std::string& program, const std::string& working_dir,
                                       const std::string& bitbases, const std::string& fen, int rounds) {
    std::vector<QuitRound> out;
    for (int i = 0; i < rounds; i++) {
        // Delays are spaced evenly with both ends included: 12 rounds give 50, 100, up to 600 ms.
        // A single round divides by 1 instead of 0 and gets 50 ms.
        QuitRound r{i % 2 == 0, FIRST_DELAY_MS + (LAST_DELAY_MS - FIRST_DELAY_MS) * i / (rounds > 1 ? rounds - 1 : 1),
                    false, -1};
        EngineProcess e;
        if (engine_start(e, program, working_dir)) {
            engine_sync(e, WAIT);  // past the start-up lines, which may report no library
            engine_send(e, "setoption name Bitbases Path value " + bitbases);
            // Counts as loaded unless the failure line appears among the replies to this second
            // sync.
            r.loaded = true;
            for (const std::string& l : engine_sync(e, WAIT))
                if (l == "EgbbProbe not Loaded!") r.loaded = false;
            engine_send(e, "position fen " + fen);
            engine_send(e, "go infinite");
            // The info lines are read meanwhile, so that a full pipe never
            // holds the search up.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delay_ms);
            std::string line;
            // Each read may wait only for the time left, so a quiet engine cannot stretch the
            // delay.
            for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now())
                engine_read_line(e, line, std::chrono::duration<double>(until - now).count());
            if (r.by_quit)
                engine_send(e, "quit");
            else
                engine_close_input(e);
            r.exit_code = engine_wait_exit(e, WAIT);
        }
        engine_stop(e);
        out.push_back(r);
    }
    return out;
}

std::string quit_round_text(const QuitRound& r) {
    return std::string(r.by_quit ? "quit" : "end of input") + " after " + std::to_string(r.delay_ms) +
           " ms: exit code " + std::to_string(r.exit_code);
}
