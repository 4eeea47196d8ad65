// Wins converted by the engine with the bitbase library against the tables'
// own best defence: a pawn ending promoted and mated, and rook endings mated
// sooner than without the library.
#include <gtest/gtest.h>

#include <string>

#include "engine_support.h"
#include "support/engine_process.h"

using namespace egbblib;

namespace {

// Won for White: mate in 41 plies with the best defence.
const char* const KPK_WIN = "8/8/8/3k4/8/8/2KP4/8 w - - 0 1";
constexpr int KPK_WIN_PLIES = 41;

}  // namespace

TEST_F(EgbbEngine, WonPawnEndingIsPromotedAndMated) {
    start(e, d, dir);
    const GameEnd end = play_against_tables(e, KPK_WIN, "go depth 6", 60);
    EXPECT_TRUE(end.promoted);
    EXPECT_TRUE(end.mated);
    EXPECT_EQ(end.plies, KPK_WIN_PLIES) << "the shortest mate against the best defence";
}

TEST_F(EgbbEngine, RookEndingsAreMatedFasterWithTheTables) {
    // Against the best defence no attack mates sooner than the tables'
    // distance; the search without them is seldom perfect in one ending, let
    // alone in three.
    const char* const longest[] = {"7K/3R4/4k3/8/8/8/8/8 w - - 0 1", "7K/8/8/1R6/2k5/8/8/8 w - - 0 1",
                                   "7K/8/8/8/4k3/R7/8/8 w - - 0 1"};
    constexpr int MATE_PLIES = 31;  // mate in 16, the longest there is
    start(e, d, dir);
    EngineProcess bare;
    start(bare, d, "");
    int with_total = 0, without_total = 0;
    for (const char* fen : longest) {
        SCOPED_TRACE(fen);
        const GameEnd with = play_against_tables(e, fen, "go depth 6", 100);
        const GameEnd without = play_against_tables(bare, fen, "go depth 6", 100);
        EXPECT_TRUE(with.mated);
        EXPECT_EQ(with.plies, MATE_PLIES);
        EXPECT_GE(without.plies, MATE_PLIES);
        with_total += with.plies;
        without_total += without.mated ? without.plies : 100;
    }
    engine_send(bare, "quit");
    EXPECT_EQ(engine_wait_exit(bare, WAIT), 0);
    engine_stop(bare);
    EXPECT_LT(with_total, without_total);
}
