// Option-derived settings end to end: a weight changed after "position" must
// reach the game board already set, exactly as when it is set before; and no
// number a GUI sends, however large, reaches undefined behaviour.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/options.h"
#include "base/text.h"
#include "support/engine_process.h"

namespace {

constexpr double WAIT = 60.0;

// Runs the lines on a fresh brenk2, then "eval" and a short search, and
// returns the static evaluation of the game board ("" when there is none).
// The evaluation is read rather than a search score: the helper thread's
// deepest line, which the final report shows, depends on timing. A debug
// build aborts on its board consistency check if the game board's sums are
// stale, which fails the bestmove wait.
std::string final_score(const std::vector<std::string>& lines) {
    EngineProcess e;
    EXPECT_TRUE(engine_start(e, engine_program_path("brenk2")));
    for (const std::string& l : lines) engine_send(e, l);
    engine_send(e, "eval");
    engine_send(e, "go depth 1");
    std::vector<std::string> seen;
    std::string line;
    bool answered = engine_wait_for(e, "bestmove", line, WAIT, &seen);
    engine_stop(e);
    EXPECT_TRUE(answered) << e.err_text;
    std::string score;
    for (const std::string& s : seen)
        if (s.rfind("Final evaluation: ", 0) == 0) score = s;
    return score;
}

TEST(Settings, AnOptionSetAfterPositionActsAsOneSetBefore) {
    const std::string position = "position fen r3k3/pp6/8/8/4N3/8/PPP5/4K2R w - - 0 1";
    const struct {
        const char* option;
        const char* value;
    } cases[] = {
        {"Piece Square Activity", "400"},
        {"King Safety", "0"},
        {"Pawn Structure", "250"},
        {"Material", "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::string setoption = std::string("setoption name ") + c.option + " value " + c.value;
        std::string before = final_score({setoption, position});
        std::string after = final_score({position, setoption});
        EXPECT_NE(before, "");
        EXPECT_EQ(after, before);
    }
}

// Every numeric option at once at values beyond int, below zero or not
// numbers at all, then a search: under the sanitizer builds an overflow in
// the weights, margins or limits fails the run. A huge "Hash" is left out:
// it is clamped to a 1024 MB table, too much for a sanitizer build to clear.
TEST(Settings, ExtremeNumbersAreClampedWhereUsed) {
    for (const char* value : {"99999999999", "-99999999999", "-1", "abc"}) {
        SCOPED_TRACE(value);
        EngineProcess e;
        ASSERT_TRUE(engine_start(e, engine_program_path("brenk2")));
        engine_send(e, "isready");
        for (const OptionEntry& row : option_table) {
            if (row.kind != OPTION_SPIN) continue;
            if (text_equal(row.name, "Hash") && value[0] != '-' && value[0] != 'a') continue;
            engine_send(e, std::string("setoption name ") + row.name + " value " + value);
        }
        engine_send(e, "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/3P1B2/2P2N2/PP1N1PPP/R2QKB1R w KQ - 0 8");
        // "Search Depth" may now ask for 20 plies: the stop ends it early.
        engine_send(e, "go depth 3");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        engine_send(e, "stop");
        std::string line;
        EXPECT_TRUE(engine_wait_for(e, "bestmove ", line, WAIT));
        EXPECT_NE(line, "bestmove 0000");
        engine_send(e, "quit");
        EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
        engine_drain(e, WAIT);
        engine_stop(e);
        EXPECT_EQ(e.err_text, "");
    }
}

}  // namespace
