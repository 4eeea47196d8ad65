// The bitbase binding against stand-in libraries that log their calls, in
// this process: load, reload, missing exports, the name-buffer limit, and the
// nine probe arguments; and the engine's own load message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bitbase/egbb.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "egbb_dir.h"
#include "support/driver_support.h"

namespace {

void tables_ready() {
    static bool done = false;
    if (!done) {
        tables_init();
        keys_init();
        done = true;
    }
}

}  // namespace

TEST(EgbbLoad, LoadsReloadsAndRejectsIncompleteLibraries) {
    EgbbDir d;
    std::string good = d.install(FAKE_EGBB_COMPLETE, "good");
    ASSERT_TRUE(egbb_load(good.c_str(), 16L << 20));
    // Reloading the same library unloads it first and loads it again.
    ASSERT_TRUE(egbb_load(good.c_str(), 32L << 20));
    EXPECT_TRUE(egbb_loaded);
    EXPECT_EQ(d.calls(), (std::vector<std::string>{"load " + good + " 16777216 1", "load " + good + " 33554432 1"}));

    // Half a library is no library, and the loader is not even called.
    for (const char* broken : {FAKE_EGBB_NO_PROBE, FAKE_EGBB_NO_LOAD}) {
        std::string dir = d.install(broken, "broken");
        EXPECT_FALSE(egbb_load(dir.c_str(), 16L << 20)) << broken;
        EXPECT_FALSE(egbb_loaded) << "the search must not probe after a failed reload";
        Board b;
        int score = 12345;
        EXPECT_FALSE(egbb_probe(b, score)) << "a failed reload must leave no probe behind";
        EXPECT_EQ(score, 12345);
    }
    EXPECT_FALSE(egbb_load((d.root / "nowhere").string().append("/").c_str(), 16L << 20));
    EXPECT_EQ(d.calls().size(), 2u);
}

// The engine's load speaks for itself: one line for each load that leaves no
// library, nothing for one that binds, and the search's flag follows each.
TEST(EgbbLoad, TheEngineLoadReportsEveryFailureAndNothingElse) {
    EgbbDir d;
    const std::string good = d.install(FAKE_EGBB_COMPLETE, "good");
    const std::string broken = d.install(FAKE_EGBB_NO_LOAD, "broken");
    struct Case {
        std::string path;
        bool binds;
    };
    const Case cases[] = {{good, true}, {broken, false}, {good, true}, {(d.root / "nowhere/").string(), false}};
    for (const Case& c : cases) {
        capture_begin();
        egbb_reload(c.path.c_str(), 16L << 20);
        std::fflush(stdout);
        const std::vector<std::string> printed = capture_end();
        EXPECT_EQ(printed, c.binds ? std::vector<std::string>{} : std::vector<std::string>{"EgbbProbe not Loaded!"})
            << c.path;
        EXPECT_EQ(egbb_loaded, c.binds) << c.path;
    }
}

TEST(EgbbLoad, AMissingFinalSeparatorIsAdded) {
    EgbbDir d;
    const std::string dir = d.install(FAKE_EGBB_COMPLETE, "lib");
    // Here a backslash is no separator: a file named lib\egbbdll.dll (beside
    // the folder lib) is found only if the path lib\ counts as ending in one.
    std::filesystem::copy_file(d.root / "lib" / "egbbdll.dll", d.root / "lib\\egbbdll.dll");
    struct Case {
        std::string path, loader_gets;
    };
    const Case cases[] = {
        {dir, dir},
        {dir.substr(0, dir.size() - 1), dir},  // as a folder picker gives it
        {d.root.string() + "/lib\\", d.root.string() + "/lib\\"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_TRUE(egbb_load(c.path.c_str(), 16L << 20)) << c.path;
        expected.push_back("load " + c.loader_gets + " 16777216 1");
    }
    EXPECT_EQ(d.calls(), expected);
}

TEST(EgbbLoad, NameBufferLimitIsRespected) {
    EgbbDir d;
    // The name is the directory text with its final separator plus
    // "egbbdll.dll" and its end in 256 characters: a 244-character directory
    // just fits, 245 do not, whether the separator is given or added.
    for (size_t length : {244u, 245u, 400u}) {
        std::string base = d.root.string() + "/";
        std::string sub(length - base.size() - 1, 'a');
        std::string dir = length < 256 + base.size() ? base + sub + "/" : base + "x/" + std::string(length, 'b') + "/";
        if (length >= 256 + base.size()) {
            // No such directory needs to exist: the text alone is too long.
            EXPECT_FALSE(egbb_load(dir.c_str(), 16L << 20));
            continue;
        }
        ASSERT_EQ(dir.size(), length);
        d.install(FAKE_EGBB_COMPLETE, base.substr(d.root.string().size() + 1) + sub);
        EXPECT_EQ(egbb_load(dir.c_str(), 16L << 20), length == 244) << length;
        EXPECT_EQ(egbb_load(dir.substr(0, length - 1).c_str(), 16L << 20), length == 244) << length << " without /";
    }
    EXPECT_EQ(d.calls().size(), 2u);
}

TEST(EgbbProbe, PassesSideKingsAndThreePairsInListOrder) {
    tables_ready();
    EgbbDir d;
    std::string dir = d.install(FAKE_EGBB_COMPLETE, "lib");
    ASSERT_TRUE(egbb_load(dir.c_str(), 16L << 20));
    struct Case {
        const char* fen;
        const char* call;  // as the stand-in logs it
        bool answered;
        int score;
    };
    const Case cases[] = {
        // white queen: code 2
        {"8/8/8/4k3/8/8/2QK4/8 w - - 0 1", "probe 0 11 36 2 10 0 0 0 0", true, 7 * 11},
        // rook before bishop (piece-list order), black pawn last; black to move
        {"8/8/8/4k3/2p5/8/3KB1R1/8 b - - 0 1", "probe 1 11 36 3 14 4 12 12 26", true, 7 * 15 - 1},
        // white pawn before the black knight
        {"8/8/8/8/8/2n5/4P3/K6k w - - 0 1", "probe 0 0 7 6 12 11 18 0 0", true, 7 * 13},
        // black queen and bishop of both sides, black pieces after white pawns
        {"q7/8/8/3k4/8/3b4/1P6/K7 w - - 0 1", "probe 0 0 35 6 9 8 56 10 19", true, 7 * 10},
        // bare kings: the stand-in answers 99999, "no answer"
        {"8/8/8/8/8/8/8/K6k w - - 0 1", "probe 0 0 7 0 0 0 0 0 0", false, 0},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Board b;
        board_from_fen(b, c.fen);
        int score = -1;
        EXPECT_EQ(egbb_probe(b, score), c.answered) << c.fen;
        if (c.answered) {
            EXPECT_EQ(score, c.score) << c.fen;
        }
        expected.push_back(c.call);
    }
    // Four men besides the kings do not fit the three pairs: no call at all.
    Board six;
    board_from_fen(six, "8/8/8/4k3/2p5/8/3KBNR1/8 w - - 0 1");
    int score = 0;
    EXPECT_FALSE(egbb_probe(six, score));
    // An en-passant capture the library cannot see: no call either.
    Board en_passant;
    board_from_fen(en_passant, "8/8/8/3pP3/8/8/8/K6k w - d6 0 1");
    ASSERT_NE(en_passant.en_passant_square, 0);
    EXPECT_FALSE(egbb_probe(en_passant, score));
    // The same men without the right are probed.
    Board no_right;
    board_from_fen(no_right, "8/8/8/3pP3/8/8/8/K6k w - - 0 1");
    EXPECT_TRUE(egbb_probe(no_right, score));
    expected.push_back("probe 0 0 7 6 36 12 35 0 0");
    std::vector<std::string> calls = d.calls();
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());  // the load line
    EXPECT_EQ(calls, expected);
}
