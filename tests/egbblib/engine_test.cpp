// The engine with the bitbase library and the installed 3-man tables, over
// UCI as a GUI drives it: a draw known at once, and loads that fail or change
// while the engine is idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "engine_support.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

const char* const KPK_DRAW = "8/8/8/8/8/4k3/4P3/4K3 w - - 0 1";
// A KRK win, for searches that only need to see it won.
const char* const KRK_WIN = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";

}  // namespace

TEST_F(EgbbEngine, DrawnPawnEndingScoresZeroOnceTheSearchProbes) {
    start(e, d, dir);
    const std::vector<int> scores = search_scores(e, KPK_DRAW, "go depth 10");
    ASSERT_GE(scores.size(), 3u);
    // Depth 1 is the quiescence search alone; from depth 2 on every child of
    // the root is probed and the draw is known.
    for (size_t i = 1; i < scores.size(); i++) EXPECT_EQ(scores[i], 0) << "line " << i;
}

TEST_F(EgbbEngine, FailedAndRepeatedLoadsWhileIdleKeepTheEnginePlaying) {
    // The default "c:/egbb/" holds the library: nothing is reported at start.
    TempDir home;
    home.with_library("c:/egbb");
    home.add_tables(4, "c:/egbb/gtb4");
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), home.root.string()));
    EXPECT_FALSE(printed(sync(e), NOT_LOADED));
    auto band = [](const std::vector<int>& s) { return !s.empty() && s.back() > 3000 && s.back() < 29744; };
    EXPECT_TRUE(band(search_scores(e, KRK_WIN, "go depth 6")));

    struct Step {
        std::string option, value;
        bool loads;
    };
    const Step steps[] = {
        {"Bitbases Path", (d.root / "missing").string() + "/", false},
        {"Bitbases Path", d.root.string() + "/", false},  // a directory without the library
        {"Bitbases Path", dir, true},
        {"Bitbases Cache Size", "1024", true},
        {"Bitbases Cache Size", "16", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.option + " " + s.value);
        engine_send(e, "setoption name " + s.option + " value " + s.value);
        EXPECT_EQ(printed(sync(e), NOT_LOADED), !s.loads);
        // With or without tables the engine answers with a legal move; only
        // with them is the rook ending known as won.
        const std::vector<int> scores = search_scores(e, KRK_WIN, "go depth 6");
        EXPECT_EQ(band(scores), s.loads);
        std::string text;
        Board b;
        board_from_fen(b, KRK_WIN);
        EXPECT_NE(engine_move(e, b, KRK_WIN, "", "go depth 4", text), MOVE_NONE);
    }
}
