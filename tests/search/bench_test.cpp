// The bench: its positions, the determinism of its node count, and its output.
#include <regex>
#include <set>

#include "driver_fixture.h"
#include "search/bench.h"
#include "uci/commands.h"

// Loads each bench position through the board and move generator, then runs the bench in-process
// and compares its node counts with one another. No expected count is written down, so a change to
// the search needs no new constant here. The later tests rely on equal depths giving equal counts.
TEST_F(DriverTest, BenchPositionsAreDistinctAndPlayable) {
    std::set<std::string> seen;
    static Board b;
    int in_check = 0;
    for (int i = 0; i < bench_position_count(); i++) {
        const char* fen = bench_position_fen(i);
        SCOPED_TRACE(fen);
        EXPECT_TRUE(seen.insert(fen).second);
        board_from_fen(b, fen);
        EXPECT_FALSE(legal_move_texts(b).empty());
        in_check += board_in_check(b) ? 1 : 0;
    }
    EXPECT_GE(bench_position_count(), 20);
    EXPECT_GE(in_check, 1);
}

TEST_F(DriverTest, BenchCountDependsOnNothingButTheDepth) {
    uint64_t first = bench_run(4);
    EXPECT_TRUE(search_switches.use_helpers) << "the switches are restored";

    // A different search in between leaves tables behind; the count stays.
    run("r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12",
        [](SearchLimits& l) { depth_cap(l, 6); });
    // MultiPV stays at 4 until TearDown, so the runs below also show that the option does not
    // alter the count.
    set_option("MultiPV", "4");
    EXPECT_EQ(bench_run(4), first);
    EXPECT_LT(bench_run(3), first);
    for (int t = 1; t < search_thread_count; t++) EXPECT_EQ(search_threads[t].nodes, 0u) << "no helper ran";
}

TEST_F(DriverTest, BenchCommandPrintsTheTwoLines) {
    capture_begin();
    bench_command("bench 3");
    std::vector<std::string> out = capture_end();
    ASSERT_EQ(out.size(), 2u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out[0], m, std::regex(R"(Nodes searched: (\d+))"))) << out[0];
    // Runs after capture_end, so nothing it prints could add to the two captured lines.
    EXPECT_EQ(std::stoull(m[1]), bench_run(3));
    EXPECT_TRUE(std::regex_match(out[1], std::regex(R"(Nodes/second: \d+)"))) << out[1];
}
