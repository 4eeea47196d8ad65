// Capture values and the stable sort.
#include "search/picker_fixture.h"

struct CaptureCase {
    const char* fen;
    const char* move;
    int mvv_lva;
    bool good;
    int order_score;
};

TEST_F(OrderingTest, CaptureValuesAndTheSixGoodBadRules) {
    const CaptureCase cases[] = {
        // en passant: always good, fixed values
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 5, true, 4005},
        // victim worth at least the mover: good without an exchange test
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 29, true, 4029},
        {"4k3/8/8/4p3/3b4/8/4N3/4K3 w - - 0 1", "e2d4", 16, true, 4016},
        // (the pawn's recapture promotes, so the exchange alone would call this bad)
        {"4k3/8/8/8/8/8/4p2K/R2r4 w - - 0 1", "a1d1", 20, true, 4020},
        // a smaller victim: the exchange decides
        {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 1, true, 4001},
        {"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 1, false, -27999},
        {"4k3/8/8/3p4/4p3/4K3/8/8 w - - 0 1", "e3e4", 0, false, -28000},
        // promotions: under-promotions bad, queen with capture good, without
        // capture good only when the queen survives
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q", 23, true, 4023},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n", 23, false, -27977},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", -1, false, -28001},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", -1, true, 3999},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8r", -2, false, -28002},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8b", -3, false, -28003},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", -4, false, -28004},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " in " + c.fen);
        set_fen(c.fen);
        Move m = mv(c.move);
        EXPECT_EQ(mvv_lva(m, board), c.mvv_lva);
        EXPECT_EQ(capture_is_good(m, board), c.good);
        EXPECT_EQ(capture_order_score(m, board), c.order_score);
    }
}

TEST(MoveListSort, DescendingAndStableWithTheSentinel) {
    MoveList list;
    const int16_t values[] = {3, 1, 3, -32767, 2, 1, 32766, 3};
    list.count = 8;
    for (int i = 0; i < list.count; i++) {
        list.moves[i] = static_cast<Move>(100 + i);
        list.values[i] = values[i];
    }
    movelist_sort(list);
    const Move expected_moves[] = {106, 100, 102, 107, 104, 101, 105, 103};
    const int16_t expected_values[] = {32766, 3, 3, 3, 2, 1, 1, -32767};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(list.moves[i], expected_moves[i]) << i;
        EXPECT_EQ(list.values[i], expected_values[i]) << i;
    }

    list.count = 1;  // nothing to move, nothing read beyond the sentinel
    list.moves[0] = 7;
    list.values[0] = -32767;
    movelist_sort(list);
    EXPECT_EQ(list.moves[0], 7);
    list.count = 0;
    movelist_sort(list);
    EXPECT_EQ(list.count, 0);
}
