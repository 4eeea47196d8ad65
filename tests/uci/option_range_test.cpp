// A number beyond an option's range acts exactly as the nearest bound: the
// store keeps whatever a GUI sent, so every reader must clamp. Shown by what
// the engine does with the value: the node count of the bench for the
// search and evaluation options, the depth reached for "Search Depth", the
// lines shown for "MultiPV", and the time limit for "Search Time", which no
// test can wait out.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "search/search.h"
#include "support/timing.h"
#include "support/driver_support.h"
#include "support/engine_session.h"
#include "support/engine_setup.h"
#include "uci/go.h"
#include "uci/options.h"
#include "uci/settings.h"
#include "uci/state.h"

namespace {

constexpr double WAIT = 60.0;
// Shallow enough for every case to take a moment, deep enough that a margin,
// weight or reduction read past its bound changes the count.
const std::string BENCH = "bench 3";
// Every iteration is over at once, so any depth limit is reached.
const char* const KINGS_ONLY = "k7/8/8/8/8/8/8/7K w - - 0 1";
const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";

struct Range {
    int low, high;
};

Range range_of(const OptionEntry& row) {
    EXPECT_EQ(row.kind, OPTION_SPIN) << row.name;
    return Range{row.min, row.max};
}

// Out of range on each side: one step past the bound, and beyond the int
// range (read saturated, where an unclamped value overflows what uses it).
struct Beyond {
    std::string value;
    int bound;
};

std::vector<Beyond> beyond(const Range& r) {
    return {{std::to_string(r.low - 1), r.low},
            {"-99999999999", r.low},
            {std::to_string(r.high + 1), r.high},
            {"99999999999", r.high}};
}

std::string setoption(const std::string& name, const std::string& value) {
    return "setoption name " + name + " value " + value;
}

struct OptionRange : testing::Test {
    EngineSession s;
    void SetUp() override { ASSERT_TRUE(s.start("brenk2")); }

    // The node count of the bench after `value` is set; false when the bench
    // does not answer (a value read unclamped may make it endless).
    bool bench_nodes(const OptionEntry& row, const std::string& value, long long& nodes) {
        s.send(setoption(row.name, value));
        s.send(BENCH);
        std::string line;
        if (!s.wait_for("Nodes searched: ", line, WAIT, nullptr)) return false;
        nodes = std::stoll(line.substr(16));
        return true;
    }
    // Every line of one search, bestmove last.
    std::vector<std::string> search(const std::string& fen, const std::string& go) {
        s.position(fen);
        s.send(go);
        std::vector<std::string> lines;
        EXPECT_TRUE(s.until_bestmove(lines, WAIT)) << go;
        return lines;
    }
};

int deepest(const std::vector<std::string>& lines) {
    int d = 0;
    for (const std::string& l : lines) {
        long long v;
        if (starts_with(l, "info") && info_field(l, "depth", v)) d = std::max(d, static_cast<int>(v));
    }
    return d;
}

std::set<long long> multipv_numbers(const std::vector<std::string>& lines) {
    std::set<long long> seen;
    for (const std::string& l : lines) {
        long long v;
        if (info_field(l, "multipv", v)) seen.insert(v);
    }
    return seen;
}

}  // namespace

// Every numeric option the bench reads (all but the table size, the bitbase
// cache, the go limits, "MultiPV", which the bench leaves at one line, the
// two that are only stored, and the rating of a strength limit the bench
// leaves off).
TEST_F(OptionRange, SearchAndEvaluationNumbersBeyondTheRangeCountAsTheBound) {
    if (!BUILD_OPTIMISED) GTEST_SKIP() << "a bench takes seconds in this build; the release build shows the clamps";
    const std::set<std::string> not_in_bench = {"Hash",    "Bitbases Cache Size",      "Search Time",
                                                "Search Depth", "MultiPV", "Brenk King Safety Margin",
                                                "Brenk History Threshold", "Threads", "Move Overhead",
                                                "UCI_Elo"};
    for (const OptionEntry& row : option_table) {
        if (row.kind != OPTION_SPIN || not_in_bench.count(row.name)) continue;
        SCOPED_TRACE(row.name);
        const Range r = range_of(row);
        long long at_low, at_high, nodes;
        ASSERT_TRUE(bench_nodes(row, std::to_string(r.low), at_low));
        ASSERT_TRUE(bench_nodes(row, std::to_string(r.high), at_high));
        for (const Beyond& b : beyond(r)) {
            ASSERT_TRUE(bench_nodes(row, b.value, nodes)) << "value " << b.value;
            EXPECT_EQ(nodes, b.bound == r.low ? at_low : at_high) << "value " << b.value;
        }
        s.send(setoption(row.name, row.default_value));
    }
}

TEST_F(OptionRange, SearchDepthBeyondTheRangeReachesTheBound) {
    // Above: the deepest line is the bound's, whatever the go command asks.
    // Below: no fixed depth, so the go command's own limit holds.
    const Range r = range_of(*option_lookup("Search Depth"));
    s.send(setoption("Search Depth", std::to_string(r.high)));
    const int at_high = deepest(search(KINGS_ONLY, "go depth 1"));
    EXPECT_EQ(at_high, r.high);
    s.send(setoption("Search Depth", std::to_string(r.low)));
    const int at_low = deepest(search(KINGS_ONLY, "go depth 3"));
    EXPECT_EQ(at_low, 3);
    for (const Beyond& b : beyond(r)) {
        SCOPED_TRACE(b.value);
        s.send(setoption("Search Depth", b.value));
        EXPECT_EQ(deepest(search(KINGS_ONLY, b.bound == r.low ? "go depth 3" : "go depth 1")),
                  b.bound == r.low ? at_low : at_high);
    }
}

TEST_F(OptionRange, MultiPvBeyondTheRangeShowsTheBoundsLines) {
    const Range r = range_of(*option_lookup("MultiPV"));
    for (const Beyond& b : beyond(r)) {
        SCOPED_TRACE(b.value);
        s.send(setoption("MultiPV", b.value));
        std::vector<std::string> lines = search(MIDDLEGAME, "go depth 2");
        std::set<long long> expected;
        for (int k = 1; k <= b.bound; k++) expected.insert(k);
        EXPECT_EQ(multipv_numbers(lines), expected);
        expect_lines_legal(MIDDLEGAME, lines);
    }
}

namespace {

// In-process, as setoption does: store, then recompute.
void set_in_process(const char* name, const std::string& value) {
    ASSERT_TRUE(option_store(name, value.c_str()));
    uci_apply_options();
}

// The hard limit that the settings as they stand give the go command `line`.
double hard_limit_of(const char* line) {
    GoCommand cmd;
    go_read_command(line, game_board, cmd);
    SearchLimits limits{};
    go_set_limits(cmd, go_settings, WHITE, limits);
    EXPECT_TRUE(limits.time_capped);
    return limits.hard_limit;
}

}  // namespace

// In-process: an hour is the longest fixed time per move, and a negative one
// is none, so the clock decides.
TEST(OptionRangeLimits, SearchTimeBeyondTheRangeIsTheBound) {
    test_engine_once();
    options_load_defaults();
    const Range r = range_of(*option_lookup("Search Time"));
    for (const Beyond& b : beyond(r)) {
        SCOPED_TRACE(b.value);
        set_in_process("Search Time", b.value);
        EXPECT_EQ(go_settings.search_time, b.bound);
        EXPECT_DOUBLE_EQ(hard_limit_of("go wtime 60000 btime 60000"), b.bound == r.low ? 28.0 : 3600.0);
    }
    options_load_defaults();
    uci_apply_options();
}

// "Threads" never asks for more threads than the program has, nor for none;
// "Move Overhead" never keeps back more than five seconds, nor a negative
// time that would budget past the clock.
TEST(OptionRangeLimits, ThreadsAndMoveOverheadBeyondTheRangeAreTheBound) {
    test_engine_once();
    options_load_defaults();
    const Range threads = range_of(*option_lookup("Threads"));
    EXPECT_EQ(threads.low, 1);
    EXPECT_EQ(threads.high, search_threads_built);
    for (const Beyond& b : beyond(threads)) {
        SCOPED_TRACE(b.value);
        set_in_process("Threads", b.value);
        EXPECT_EQ(search_thread_count, b.bound);
    }
    const Range overhead = range_of(*option_lookup("Move Overhead"));
    EXPECT_EQ(overhead.low, 0);
    EXPECT_EQ(overhead.high, 5000);
    for (const Beyond& b : beyond(overhead)) {
        SCOPED_TRACE(b.value);
        set_in_process("Move Overhead", b.value);
        EXPECT_EQ(go_settings.move_overhead, b.bound);
        EXPECT_DOUBLE_EQ(hard_limit_of("go wtime 60000 btime 60000 movestogo 1"), b.bound == overhead.low ? 57.0 : 52.0);
    }
    options_load_defaults();
    uci_apply_options();
    EXPECT_EQ(search_thread_count, search_threads_built);
}
