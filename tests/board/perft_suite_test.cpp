// Exact leaf counts of the perft suite and of the Chess960 suite, to depth 4
// for every position.
#include <gtest/gtest.h>

#include <sstream>

#include "board/perft.h"
#include "movegen_test_support.h"
#include "support/epd.h"

namespace {

// Per-root-move counts, so that a failing count points at the move to look at.
std::string divide_text(Board& b, int depth) {
    std::ostringstream out;
    MoveList list;
    movegen_legal(list, b);
    // One undo record serves every root move because each move is unmade before the next is made.
    UndoRecord u;
    for (int i = 0; i < list.count; ++i) {
        char text[8];
        // The text is built before the move is made, while b is still the position the move
        // belongs to.
        move_format_for(b, list.moves[i], text, sizeof text);
        move_make(b, list.moves[i], u);
        out << "  " << text << ": " << perft(b, depth - 1) << "\n";
        move_unmake(b, list.moves[i], u);
    }
    return out.str();
}

// counts[0] belongs to depth 1, hence the depth - 1 index. A position listing fewer than four
// counts is checked only as far as its list goes.
void expect_counts_to_depth_four(const EpdPosition& pos, bool chess960) {
    auto b = mg_board(pos.fen, chess960);
    for (int depth = 1; depth <= 4 && depth <= static_cast<int>(pos.counts.size()); ++depth) {
        uint64_t leaves = perft(*b, depth);
        if (leaves != pos.counts[depth - 1]) {
            ADD_FAILURE() << "position " << pos.fen << " depth " << depth << ": " << leaves << " leaves, expected "
                          << pos.counts[depth - 1] << "\n"
                          << divide_text(*b, depth);
            // Stop at the shallowest wrong depth, whose divide is the shortest to search by hand.
            return;
        }
    }
}

class PerftSuite : public ::testing::TestWithParam<int> {};

TEST_P(PerftSuite, LeafCountsToDepthFour) {
    // Being static, the suite is loaded once per process and shared by the parameters run in it.
    static const std::vector<EpdPosition> suite = epd_load_perft();
    // A fatal assertion leaves the test here, before an index past the end is used.
    ASSERT_LT(GetParam(), static_cast<int>(suite.size()));
    expect_counts_to_depth_four(suite[GetParam()], false);
}

// One test per suite line; the count is checked against the file below.
INSTANTIATE_TEST_SUITE_P(Suite, PerftSuite, ::testing::Range(0, 190));

class Perft960Suite : public ::testing::TestWithParam<int> {};

TEST_P(Perft960Suite, LeafCountsToDepthFour) {
    static const std::vector<EpdPosition> suite = epd_load_perft960();
    ASSERT_LT(GetParam(), static_cast<int>(suite.size()));
    expect_counts_to_depth_four(suite[GetParam()], true);
}

// The upper bound is exclusive, so this gives indices 0 to 32. It must move together with the size
// checked in the test below.
INSTANTIATE_TEST_SUITE_P(Suite, Perft960Suite, ::testing::Range(0, 33));

TEST(PerftSuiteFile, HoldsTheExpectedPositions) {
    std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_EQ(suite.size(), 190u);
    // A shorter list would end the depth loop early and pass unnoticed.
    for (const EpdPosition& p : suite) EXPECT_GE(p.counts.size(), 4u) << p.fen;
    std::vector<EpdPosition> chess960 = epd_load_perft960();
    ASSERT_EQ(chess960.size(), 33u);
    // The fifth count is for the deep test, whose loop starts at depth 5 and would compare nothing
    // without it.
    for (const EpdPosition& p : chess960) EXPECT_GE(p.counts.size(), 5u) << p.fen;
}

TEST(Perft, DepthZeroCountsThePositionItself) {
    auto b = mg_board(START_FEN);
    EXPECT_EQ(perft(*b, 0), 1u);
}

}  // namespace
