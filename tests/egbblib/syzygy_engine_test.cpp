// The engine with Syzygy files named by "SyzygyPath" alone, as a GUI sets
// it: the built program and an installed one find the library themselves,
// and wins that the 50-move rule spoils, or losses it saves, score as draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine_support.h"
#include "fixture.h"
#include "support/engine_process.h"

using namespace egbblib;

namespace {

bool in_win_band(int v) { return v > 3000 && v < 29744; }
bool in_loss_band(int v) { return v < -3000 && v > -29744; }

// `program` started in a folder without a c:/egbb/, "SyzygyPath" set to the
// repository's tables: it must bind a library without being told where.
void start_with_syzygy_path(EngineProcess& e, const std::string& program, const TempDir& d) {
    ASSERT_TRUE(engine_start(e, program, d.root.string()));
    EXPECT_TRUE(printed(sync(e), NOT_LOADED)) << "no library in the working folder";
    engine_send(e, "setoption name SyzygyPath value " + syzygy_dir().string() + ":" +
                       (syzygy_dir() / "five").string());
    EXPECT_FALSE(printed(sync(e), NOT_LOADED));
}

void quit(EngineProcess& e) {
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    engine_stop(e);
}

}  // namespace

TEST(SyzygyEngine, SyzygyPathAloneGivesTheBuiltProgramTheTables) {
    TempDir d;
    EngineProcess e;
    start_with_syzygy_path(e, engine_program_path("brenk2"), d);
    struct Case {
        const char* name;
        const char* fen;
        bool (*expected)(int);
    };
    const Case cases[] = {
        {"KQvKR, won", "8/8/8/8/2k5/Q2r4/K7/8 w - - 0 1", in_win_band},
        {"KQvKR, lost", "Q6K/8/3k4/3r4/8/8/8/8 b - - 0 1", in_loss_band},
        {"KNNvKP, won", "5k2/K7/p7/N4N2/8/8/8/8 w - - 0 1", in_win_band},
        // The two knights win only after more than 50 moves: a draw here.
        {"KNNvKP, a cursed win", "8/8/pk6/6N1/8/1N6/8/K7 w - - 0 1", [](int v) { return v == 0; }},
        {"KNNvKP, a blessed loss", "8/8/pk6/6N1/8/1N6/8/K7 b - - 0 1", [](int v) { return v == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> scores = search_scores(e, c.fen, "go depth 8");
        ASSERT_GE(scores.size(), 3u);
        EXPECT_TRUE(c.expected(scores.back())) << scores.back();
    }
    engine_send(e, "setoption name SyzygyPath value <empty>");
    EXPECT_TRUE(printed(sync(e), NOT_LOADED));
    quit(e);
}

// cmake --install puts the programs into P/bin and the library into
// P/lib/brenk: the installed program finds it there.
TEST(SyzygyEngine, AnInstalledProgramFindsItsLibrary) {
    TempDir d;
    const fs::path prefix = d.root / "prefix";
    const std::string install = std::string(BRENK_CMAKE) + " --install " + BRENK_BUILD_DIR + " --prefix " +
                                prefix.string() + " > " + (d.root / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    ASSERT_TRUE(fs::exists(prefix / "lib" / "brenk" / "egbbdll.dll"));
    EngineProcess e;
    start_with_syzygy_path(e, (prefix / "bin" / "brenk2").string(), d);
    const std::vector<int> scores = search_scores(e, "8/8/8/8/2k5/Q2r4/K7/8 w - - 0 1", "go depth 6");
    ASSERT_FALSE(scores.empty());
    EXPECT_TRUE(in_win_band(scores.back())) << scores.back();
    quit(e);
}
