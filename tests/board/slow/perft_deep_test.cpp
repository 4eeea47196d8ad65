// Exact leaf counts of the perft suite and the Chess960 suite at every depth
// from 5 on that the files list (depth 5 everywhere, 6 and 7 for the small
// positions). One test per position, so that ctest can spread them over the
// cores.
#include <gtest/gtest.h>

#include "board/perft.h"
#include "movegen_test_support.h"

namespace {

class PerftDeep : public ::testing::TestWithParam<int> {};

TEST_P(PerftDeep, LeafCountsFromDepthFive) {
    static const std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_LT(GetParam(), static_cast<int>(suite.size()));
    const EpdPosition& pos = suite[GetParam()];
    auto b = mg_board(pos.fen);
    for (int depth = 5; depth <= static_cast<int>(pos.counts.size()); ++depth)
        EXPECT_EQ(perft(*b, depth), pos.counts[depth - 1]) << "position " << pos.fen << " depth " << depth;
}

INSTANTIATE_TEST_SUITE_P(Suite, PerftDeep, ::testing::Range(0, 190));

class Perft960Deep : public ::testing::TestWithParam<int> {};

TEST_P(Perft960Deep, LeafCountsFromDepthFive) {
    static const std::vector<EpdPosition> suite = epd_load_perft960();
    ASSERT_LT(GetParam(), static_cast<int>(suite.size()));
    const EpdPosition& pos = suite[GetParam()];
    auto b = mg_board(pos.fen, true);
    for (int depth = 5; depth <= static_cast<int>(pos.counts.size()); ++depth)
        EXPECT_EQ(perft(*b, depth), pos.counts[depth - 1]) << "position " << pos.fen << " depth " << depth;
}

INSTANTIATE_TEST_SUITE_P(Suite, Perft960Deep, ::testing::Range(0, 33));

}  // namespace
