// Option-derived settings: every option reaches the setting its row names,
// read as the options' rules say; end to end, a weight changed after
// "position" must reach the game board already set, exactly as when it is
// set before; and no number a GUI sends, however large, reaches undefined
// behaviour.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "eval/eval.h"
#include "search/search.h"
#include "search/tt.h"
#include "support/engine_process.h"
#include "support/engine_setup.h"
#include "uci/go.h"
#include "uci/options.h"
#include "uci/setoption.h"
#include "uci/settings.h"
#include "uci/state.h"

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

// One value of one option and the setting it must give, read back through
// `get`; values outside the range, negative or not numbers are clamped, and
// a combo fills two switches (in use, restricted), read as use * 2 + restricted.
struct Fill {
    const char* option;
    const char* value;
    int (*get)();
    int expected;
};

const SearchParams& params() { return search_settings.params; }
int combo(bool use, bool restricted) { return use * 2 + restricted; }

const Fill FILLS[] = {
    {"Search Time", "5000", [] { return go_settings.search_time; }, 3600},
    {"Search Depth", "7", [] { return go_settings.search_depth; }, 7},
    {"Search Depth", "25", [] { return go_settings.search_depth; }, 20},
    {"Ponder", "YES", [] { return int(go_settings.ponder); }, 1},
    {"OwnBook", "0", [] { return int(search_settings.own_book); }, 0},
    {"MultiPV", "11", [] { return search_settings.multi_pv; }, 10},
    {"MultiPV", "4", [] { return search_settings.multi_pv; }, 4},
    {"NullMove Pruning", "Never", [] { return combo(params().null_use, params().null_eval_gate); }, 0},
    {"NullMove Pruning", "fail high", [] { return combo(params().null_use, params().null_eval_gate); }, 3},
    {"NullMove Pruning", "sometimes", [] { return combo(params().null_use, params().null_eval_gate); }, 3},
    {"NullMove Reduction", "9", [] { return params().null_reduction; }, 4},
    {"Verification Search", "never", [] { return combo(params().verify_use, params().verify_endgame_only); }, 0},
    {"Verification Search", "Endgame", [] { return combo(params().verify_use, params().verify_endgame_only); }, 3},
    {"Verification Reduction", "0", [] { return params().verify_reduction; }, 1},
    {"History Pruning", "false", [] { return int(params().reduction_use); }, 0},
    {"History Threshold", "abc", [] { return params().history_threshold; }, 0},
    {"History Threshold", "101", [] { return params().history_threshold; }, HISTORY_SCALE},
    {"Futility Pruning", "no", [] { return int(params().futility_use); }, 0},
    {"Futility Margin", "99999999999", [] { return params().futility_margin; }, 500},
    {"Extended Futility Margin", "-1", [] { return params().futility_margin_ext; }, 0},
    {"Delta Pruning", "off", [] { return int(params().delta_use); }, 0},
    {"Delta Margin", "321", [] { return params().delta_margin; }, 321},
    {"Quiescence Check Plies", "3", [] { return params().qs_check_plies; }, 2},
    {"Material", "33", [] { return eval_settings.material_weight; }, 84},
    {"Material", "401", [] { return eval_settings.material_weight; }, 1024},
    {"Piece Activity", "50", [] { return eval_settings.piece_activity_weight; }, 128},
    {"Piece Square Activity", "-5", [] { return eval_settings.pst_weight; }, 0},
    {"King Safety", "200", [] { return eval_settings.king_safety_weight; }, 512},
    {"Pawn Structure", "399", [] { return eval_settings.pawn_structure_weight; }, 1021},
    {"Passed Pawns", "1", [] { return eval_settings.passed_pawns_weight; }, 3},
    {"Brenk Lazy Eval", "0", [] { return int(eval_settings.lazy_eval); }, 0},
    {"Brenk Lazy Eval Margin", "1000", [] { return eval_settings.lazy_margin; }, 900},
    {"Brenk Exchange Bonus", "35", [] { return eval_settings.exchange_bonus; }, 35},
    {"Brenk King Safety", "1", [] { return int(eval_settings.brenk_king_safety); }, 1},
};

TEST(Settings, EveryOptionFillsItsSetting) {
    test_engine_once();
    for (const Fill& f : FILLS) {
        SCOPED_TRACE(std::string(f.option) + " = " + f.value);
        options_load_defaults();
        uci_apply_options();
        int before = f.get();
        ASSERT_TRUE(option_store(f.option, f.value));
        uci_apply_options();
        EXPECT_EQ(f.get(), f.expected);
        // Every case moves its setting off the default, so a row that fills
        // nothing cannot pass.
        EXPECT_NE(before, f.expected);
    }
    options_load_defaults();
    uci_apply_options();
}

TEST(Settings, HashOptionToMegabytes) {
    const struct {
        const char* value;
        int megabytes;
    } cases[] = {{"-5", 16},  {"0", 16},   {"abc", 16},     {"3", 16},      {"4", 4},
                 {"16", 16},  {"24", 24},  {"1024", 1024},  {"1025", 1024}, {"99999999999", 1024}};
    for (const auto& c : cases) {
        ASSERT_TRUE(option_store("Hash", c.value));
        EXPECT_EQ(uci_hash_megabytes(), c.megabytes) << c.value;
    }
    options_load_defaults();
}

// Once the tables exist a setoption resizes the table at once, from the
// minimum up; a size below the minimum keeps the table there is.
TEST(Settings, HashSetoptionResizesFromItsMinimum) {
    test_engine_once();
    const bool initialised = uci_state.initialised;
    uci_state.initialised = true;
    const struct {
        const char* value;
        unsigned cluster_starts;
    } steps[] = {{"16", 1u << 20}, {"4", 1u << 18}, {"3", 1u << 18}, {"32", 1u << 21}, {"3", 1u << 21}};
    for (const auto& s : steps) {
        std::string line = std::string("setoption name Hash value ") + s.value;
        uci_setoption(line.data());
        EXPECT_EQ(trans_table.start_mask + 1, s.cluster_starts) << s.value;
    }
    uci_state.initialised = initialised;
    options_load_defaults();
    uci_allocate_hash();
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
