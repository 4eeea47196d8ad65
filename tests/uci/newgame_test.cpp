// "ucinewgame" forgets the old game: the transposition table is emptied, so
// no entry of an earlier search can steer the next one.
#include <gtest/gtest.h>

#include "book/book.h"
#include "search/search.h"
#include "search/tt.h"
#include "support/engine_setup.h"
#include "uci/options.h"
#include "uci/startup.h"
#include "uci/state.h"
#include "uci/uci.h"

namespace {

TEST(NewGame, EmptiesTheTranspositionTable) {
    test_tables_once();
    options_load_defaults();
    book_reset();
    uci_init_once();
    SearchSwitches saved = search_switches;
    search_switches = SearchSwitches{false, false, false, false, false};
    board_from_fen(game_board, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    search_reset();
    search_limits.depth_capped = true;
    search_limits.depth_cap = 5;
    search_run(game_board);
    search_switches = saved;

    TtHit hit;
    ASSERT_TRUE(tt_probe(game_board.key, hit)) << "the search stored its root";
    char line[] = "ucinewgame";
    uci_execute(line);
    EXPECT_FALSE(tt_probe(game_board.key, hit));
    EXPECT_EQ(tt_usage(), 0.0);
}

}  // namespace
