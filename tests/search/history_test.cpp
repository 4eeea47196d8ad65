// The per-thread killer and history tables: clearing, the slot, and the
// updates after a node with their halving at the caps.
#include "search/picker_fixture.h"

TEST_F(OrderingTest, ClearingResetsEveryTableOfTheThread) {
    SearchThread& st = search_threads[T];
    // The fixture has already cleared this thread, so entries are dirtied first; otherwise a clear
    // that did nothing would pass. Index 767 is the last of the 768 slots.
    st.killers[17][1] = 1234;
    st.history_score[5] = 77;
    st.history_hits[700] = 0;
    st.history_tries[767] = 9;
    ordering_clear(search_threads[T]);
    for (auto& k : st.killers) {
        EXPECT_EQ(k[0], MOVE_NONE);
        EXPECT_EQ(k[1], MOVE_NONE);
    }
    for (int i = 0; i < 768; i++) {
        ASSERT_EQ(st.history_score[i], 0) << i;
        // Hits and tries start at 1, not 0, so an untried move has the ratio 1/1 and the success
        // rate never divides by zero.
        ASSERT_EQ(st.history_hits[i], 1) << i;
        ASSERT_EQ(st.history_tries[i], 1) << i;
    }
}

// The slot is piece index * 64 + destination, with squares counted from a1 = 0 along the ranks: f3
// is 2 * 8 + 5 = 21, so a white knight going there gets 149. The origin square plays no part, so
// two knights reaching the same square share an entry.
TEST_F(OrderingTest, HistorySlotIsPieceIndexAndToSquare) {
    set_fen(START_FEN);
    EXPECT_EQ(history_slot(mv("g1f3"), board), 2 * 64 + 21);  // white knight to f3
    set_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(history_slot(mv("e7e5"), board), 1 * 64 + 36);  // black pawn to e5
    EXPECT_EQ(history_slot(mv("g8f6"), board), 3 * 64 + 45);   // black knight to f6
}

TEST_F(OrderingTest, KillerRecordShiftsOnlyForANewMove) {
    SearchThread& st = search_threads[T];
    ordering_record_killer(search_threads[T], 4, 100);
    EXPECT_EQ(st.killers[4][0], 100);
    EXPECT_EQ(st.killers[4][1], MOVE_NONE);
    ordering_record_killer(search_threads[T], 4, 200);
    EXPECT_EQ(st.killers[4][0], 200);
    EXPECT_EQ(st.killers[4][1], 100);
    ordering_record_killer(search_threads[T], 4, 200);  // the first killer again: nothing moves
    EXPECT_EQ(st.killers[4][0], 200);
    EXPECT_EQ(st.killers[4][1], 100);
    // Recording the second killer takes the ordinary shift: 200 moves down over the old 100, so
    // the pair swaps and holds no duplicate.
    ordering_record_killer(search_threads[T], 4, 100);
    EXPECT_EQ(st.killers[4][0], 100);
    EXPECT_EQ(st.killers[4][1], 200);
    EXPECT_EQ(st.killers[3][0], MOVE_NONE);
    EXPECT_EQ(st.killers[5][0], MOVE_NONE);
}

TEST_F(OrderingTest, HistoryScoreAddsDepthSquaredAndHalvesTheTableAtTheCap) {
    set_fen(START_FEN);
    SearchThread& st = search_threads[T];
    Move m = mv("g1f3");
    int slot = history_slot(m, board);
    ordering_add_history(search_threads[T], m, board, 3);
    EXPECT_EQ(st.history_score[slot], 9);
    ordering_add_history(search_threads[T], m, board, 5);
    EXPECT_EQ(st.history_score[slot], 34);

    // Raising one entry to exactly 16384 halves all 768, rounding up.
    st.history_score[slot] = 16384 - 49;
    // These neighbours show the rounding, (v + 1) / 2: 1 stays 1, so halving never wipes out a
    // nonzero score, while 0 stays 0 and 16383 becomes 8192.
    st.history_score[0] = 1;
    st.history_score[1] = 0;
    st.history_score[2] = 16383;
    st.history_score[3] = 6;
    // Depth 7 adds 49, and 16335 + 49 reaches the cap of 16384. The halving follows the addition,
    // leaving 8192.
    ordering_add_history(search_threads[T], m, board, 7);
    EXPECT_EQ(st.history_score[slot], 8192);
    EXPECT_EQ(st.history_score[0], 1);
    EXPECT_EQ(st.history_score[1], 0);
    EXPECT_EQ(st.history_score[2], 8192);
    EXPECT_EQ(st.history_score[3], 3);

    // One below the cap stays as it is.
    st.history_score[slot] = 16383 - 1;
    // The earlier halving left 3 here; with 6 restored, an unwanted halving would show.
    st.history_score[3] = 6;
    ordering_add_history(search_threads[T], m, board, 1);
    EXPECT_EQ(st.history_score[slot], 16383);
    EXPECT_EQ(st.history_score[3], 6);
}

TEST_F(OrderingTest, CutoffCountsTriesBeforeTheBestMoveAndAHitForIt) {
    set_fen("4k3/8/8/3q4/4P3/8/8/4K1N1 w - - 0 1");
    SearchThread& st = search_threads[T];
    // The five destinations give five different slots, so each counter reflects one move alone.
    Move q1 = mv("g1h3"), cap = mv("e4d5"), q2 = mv("e1f1"), best = mv("g1e2"), after = mv("e1f2");
    const Move searched[] = {q1, cap, q2, best, after};
    ordering_record_cutoff(search_threads[T], searched, 5, best, board);
    auto slot = [&](Move m) { return history_slot(m, board); };
    EXPECT_EQ(st.history_tries[slot(q1)], 2);
    EXPECT_EQ(st.history_hits[slot(q1)], 1);
    EXPECT_EQ(st.history_tries[slot(q2)], 2);
    EXPECT_EQ(st.history_tries[slot(cap)], 1) << "captures keep no success statistics";
    EXPECT_EQ(st.history_tries[slot(best)], 2);
    EXPECT_EQ(st.history_hits[slot(best)], 2);
    EXPECT_EQ(st.history_tries[slot(after)], 1) << "moves after the best one were not searched";
    // The rate is hits * 16384 / tries: 1/2 gives 8192 for the failed quiet move, 2/2 gives 16384
    // for the best.
    EXPECT_EQ(history_success(search_threads[T], q1, board), 8192);
    EXPECT_EQ(history_success(search_threads[T], best, board), 16384);
    EXPECT_EQ(history_success(search_threads[T], after, board), 16384) << "a move never tried counts as full success";
}

TEST_F(OrderingTest, TriesAtTheCapHalveBothCountersRoundingUp) {
    set_fen(START_FEN);
    SearchThread& st = search_threads[T];
    Move failed = mv("b1c3"), best = mv("g1f3");
    int fs = history_slot(failed, board), bs = history_slot(best, board);
    st.history_hits[fs] = 5;
    st.history_tries[fs] = 16383;
    // The cutoff raises this pair to 16383 hits and 16384 tries, and both halve to 8192. Halving
    // them together keeps the rate nearly unchanged and hits no greater than tries.
    st.history_hits[bs] = 16382;
    st.history_tries[bs] = 16383;
    const Move searched[] = {failed, best};
    ordering_record_cutoff(search_threads[T], searched, 2, best, board);
    EXPECT_EQ(st.history_tries[fs], 8192);
    EXPECT_EQ(st.history_hits[fs], 3);
    EXPECT_EQ(st.history_tries[bs], 8192);
    EXPECT_EQ(st.history_hits[bs], 8192);

    // Just below the cap nothing is halved.
    st.history_hits[fs] = 5;
    // One more try makes 16383, still under the cap, so the 5 hits must survive.
    st.history_tries[fs] = 16382;
    ordering_record_cutoff(search_threads[T], searched, 2, best, board);
    EXPECT_EQ(st.history_tries[fs], 16383);
    EXPECT_EQ(st.history_hits[fs], 5);
}
