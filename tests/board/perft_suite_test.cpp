// Exact leaf counts of the perft suite, to depth 4 for every position.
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
    UndoRecord u;
    for (int i = 0; i < list.count; ++i) {
        move_make(b, list.moves[i], u);
        out << "  " << mg_text(list.moves[i]) << ": " << perft(b, depth - 1) << "\n";
        move_unmake(b, list.moves[i], u);
    }
    return out.str();
}

class PerftSuite : public ::testing::TestWithParam<int> {};

TEST_P(PerftSuite, LeafCountsToDepthFour) {
    static const std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_LT(GetParam(), static_cast<int>(suite.size()));
    const EpdPosition& pos = suite[GetParam()];
    auto b = mg_board(pos.fen);
    for (int depth = 1; depth <= 4 && depth <= static_cast<int>(pos.counts.size()); ++depth) {
        uint64_t leaves = perft(*b, depth);
        if (leaves != pos.counts[depth - 1]) {
            ADD_FAILURE() << "position " << pos.fen << " depth " << depth << ": " << leaves << " leaves, expected "
                          << pos.counts[depth - 1] << "\n"
                          << divide_text(*b, depth);
            return;
        }
    }
}

// One test per suite line; the count is checked against the file below.
INSTANTIATE_TEST_SUITE_P(Suite, PerftSuite, ::testing::Range(0, 190));

TEST(PerftSuiteFile, HoldsTheExpectedPositions) {
    std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_EQ(suite.size(), 190u);
    for (const EpdPosition& p : suite) EXPECT_GE(p.counts.size(), 4u) << p.fen;
}

TEST(Perft, DepthZeroCountsThePositionItself) {
    auto b = mg_board(START_FEN);
    EXPECT_EQ(perft(*b, 0), 1u);
}

}  // namespace
