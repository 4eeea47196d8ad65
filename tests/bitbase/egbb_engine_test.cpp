// The bitbase binding through the engine, against stand-in libraries that
// log their calls: setoption loads, reloads and reports failures, the
// start-up load from the default directory feeds the search's probes, a quit
// under the probing threads exits cleanly, "SyzygyPath" reaches a library
// that ranks root moves and finds an installed one, and the search plays the
// move ranked best. Also run against the Windows programs under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "egbb_dir.h"
#include "support/engine_process.h"
#include "support/quit_rounds.h"

namespace {

constexpr double WAIT = 60.0;

// Sends "isready" and collects everything before "readyok".
std::vector<std::string> sync(EngineProcess& e) {
    bool answered = false;
    std::vector<std::string> seen = engine_sync(e, WAIT, &answered);
    EXPECT_TRUE(answered);
    return seen;
}

// A "SyzygyPath" value of two folders, as a GUI on this system sends it.
std::string two_folders() { return engine_windows_dir().empty() ? "/tb/345:/tb/6" : "C:/tb/345;C:/tb/6"; }
// The folders as the stand-in logs the list it is handed, '|' between them.
std::string as_logged(const std::string& folders) {
    const char separator = engine_windows_dir().empty() ? ':' : ';';
    std::string text = folders;
    for (char& c : text)
        if (c == separator) c = '|';
    return text;
}

bool printed(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

TEST(EgbbEngine, SetoptionLoadsReloadsAndReportsFailures) {
    EgbbDir d;
    std::string good = d.install(FAKE_EGBB_COMPLETE, "good");
    std::string broken = d.install(FAKE_EGBB_NO_PROBE, "broken");
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk4")));
    std::string line;
    ASSERT_TRUE(engine_wait_for(e, "EgbbProbe not Loaded!", line, WAIT));

    engine_send(e, "setoption name Bitbases Path value " + good);
    EXPECT_EQ(sync(e), std::vector<std::string>{}) << "a good library loads silently";
    // A cache change reloads from the current path, the size in bytes; a size
    // beyond the range loads with the nearest bound.
    for (const char* mb : {"64", "8", "99999999999"}) {
        engine_send(e, std::string("setoption name bitbases cache size value ") + mb);
        EXPECT_EQ(sync(e), std::vector<std::string>{}) << mb;
    }
    // The folder as a GUI's folder picker gives it, without the final "/".
    engine_send(e, "setoption name Bitbases Path value " + good.substr(0, good.size() - 1));
    EXPECT_EQ(sync(e), std::vector<std::string>{});
    engine_send(e, "setoption name Bitbases Path value " + broken);
    EXPECT_EQ(sync(e), std::vector<std::string>{"EgbbProbe not Loaded!"});
    engine_send(e, "setoption name Bitbases Path value " + d.root.string() + "/" + std::string(300, 'p') + "/");
    EXPECT_EQ(sync(e), std::vector<std::string>{"EgbbProbe not Loaded!"});
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    EXPECT_EQ(d.calls(), (std::vector<std::string>{"load " + good + " 16777216 1", "load " + good + " 67108864 1",
                                                   "load " + good + " 16777216 1", "load " + good + " 1073741824 1",
                                                   "load " + good + " 1073741824 1"}));
    engine_stop(e);
}

TEST(EgbbEngine, StartupLoadsFromTheDefaultDirectoryAndTheSearchProbes) {
    if (!engine_windows_dir().empty()) GTEST_SKIP() << "c:/egbb/ names a drive of the Wine prefix there";
    // "c:/egbb/" is a relative path here: a working directory holding
    // c:/egbb/egbbdll.dll gives the start-up load something to find.
    EgbbDir d;
    d.install(FAKE_EGBB_COMPLETE, "c:/egbb");
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), d.root.string()));
    std::string line;
    std::vector<std::string> seen;
    ASSERT_TRUE(engine_wait_for(e, "Two thread", line, WAIT));
    engine_send(e, "position fen 8/8/8/4k3/8/8/2QK4/8 w - - 0 1");
    engine_send(e, "go depth 2");
    ASSERT_TRUE(engine_wait_for(e, "bestmove", line, WAIT, &seen));
    for (const std::string& s : seen) EXPECT_NE(s, "EgbbProbe not Loaded!");
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    std::vector<std::string> calls = d.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "load c:/egbb/ 16777216 1");
    // Every probe is of a position reached from K+Q vs K: the white queen
    // (code 2) in the first pair, or bare kings once the king has taken it.
    int probes = 0;
    for (size_t i = 1; i < calls.size(); i++) {
        int player, wk, bk, p1, s1, p2, s2, p3, s3;
        ASSERT_EQ(std::sscanf(calls[i].c_str(), "probe %d %d %d %d %d %d %d %d %d", &player, &wk, &bk, &p1, &s1, &p2,
                              &s2, &p3, &s3),
                  9)
            << calls[i];
        EXPECT_TRUE(p1 == 2 || (p1 == 0 && s1 == 0)) << calls[i];
        EXPECT_EQ(p2 | s2 | p3 | s3, 0) << calls[i];
        EXPECT_NE(wk, bk) << calls[i];
        probes++;
    }
    EXPECT_GT(probes, 0);
    engine_stop(e);
}

TEST(EgbbEngine, QuitDuringASearchNeverUnloadsTheLibraryUnderItsThreads) {
    // Sixteen threads through Wine's pipes for eight rounds would outlast the
    // step; the Windows programs' quit mid-search is the parallel tests' case.
    if (!engine_windows_dir().empty()) GTEST_SKIP() << "native programs only";
    // The stand-in tears its tables down when it is unloaded, as a library
    // may: a "quit" or end of input that ran that code while the helpers still
    // probe would end in a crash instead of exit code 0. It answers nothing,
    // so that the search probes all the time; no log, which would grow by
    // megabytes.
    EgbbDir d;
    unsetenv("BRENK_FAKE_EGBB_LOG");
    const std::string dir = d.install(FAKE_EGBB_NO_ANSWERS, "lib");
    for (const QuitRound& r :
         quit_mid_search(engine_program_path("brenk16"), d.root.string(), dir, "8/8/8/8/8/3k4/8/K1R5 w - - 0 1", 8)) {
        EXPECT_TRUE(r.loaded) << quit_round_text(r);
        EXPECT_EQ(r.exit_code, 0) << quit_round_text(r);
    }
}

TEST(EgbbEngine, SyzygyPathReachesTheLibraryAndTheSearchPlaysTheBestRankedMove) {
    EgbbDir d;
    const std::string two = d.install(FAKE_EGBB_COMPLETE, "two");
    const std::string three = d.install(FAKE_EGBB_ROOT, "three");
    // Rook a1-a8 ranked above the king's e1-e2; the rook's a1-a2 is not
    // listed (code: from + 64 * to, squares a1 = 0 .. h8 = 63).
    setenv("BRENK_FAKE_EGBB_RANKS", "3584:7,772:3", 1);
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), d.root.string()));
    sync(e);
    engine_send(e, "setoption name Bitbases Path value " + two);
    engine_send(e, "setoption name SyzygyPath value " + two_folders());
    EXPECT_EQ(sync(e), std::vector<std::string>{});
    engine_send(e, "setoption name Bitbases Path value " + three);
    EXPECT_EQ(sync(e), std::vector<std::string>{});
    engine_send(e, "position fen 8/8/8/4k3/8/8/8/R3K3 w - - 0 1");
    engine_send(e, "go depth 6");
    std::string line;
    ASSERT_TRUE(engine_wait_for(e, "bestmove", line, WAIT));
    EXPECT_EQ(line.substr(0, 13), "bestmove a1a8");
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    unsetenv("BRENK_FAKE_EGBB_RANKS");
    const std::vector<std::string> calls = d.calls();
    ASSERT_GE(calls.size(), 4u);
    // The library with two exports gets its folder alone, before and after
    // "SyzygyPath" is set; the one that ranks moves gets the folders too.
    EXPECT_EQ(calls[0], "load " + two + " 16777216 1");
    EXPECT_EQ(calls[1], "load " + two + " 16777216 1");
    EXPECT_EQ(calls[2], "load " + three + "|" + as_logged(two_folders()) + " 16777216 1");
    EXPECT_EQ(calls[3], "root 0 4 36 3 0 0 0 0 0 ep 0 fifty 0 repeated 0");
}

TEST(EgbbEngine, AnInstalledProgramFindsTheLibraryForSyzygyPathAlone) {
    // P/bin/brenk2 with the library in P/lib/brenk, where cmake --install
    // puts them; Q/bin/brenk2 with a library of two exports beside it.
    EgbbDir d;
    struct Layout {
        const char* program_dir;
        const char* library_dir;
        const char* library;
        bool ranks;  // the library gets the folders, else its own folder
    };
    const Layout layouts[] = {{"P/bin", "P/lib/brenk", FAKE_EGBB_ROOT, true},
                              {"Q/bin", "Q/bin", FAKE_EGBB_COMPLETE, false}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.program_dir);
        std::filesystem::remove(d.log);
        const std::string program = d.install_program("brenk2", l.program_dir);
        d.install(l.library, l.library_dir);
        EngineProcess e;
        // The working directory holds no c:/egbb/: only the option's folders lead anywhere.
        ASSERT_TRUE(engine_start(e, program, d.root.string()));
        EXPECT_TRUE(printed(sync(e), "EgbbProbe not Loaded!"));
        engine_send(e, "setoption name SyzygyPath value " + two_folders());
        EXPECT_EQ(sync(e), std::vector<std::string>{});
        engine_send(e, "setoption name SyzygyPath value <empty>");
        EXPECT_EQ(sync(e), std::vector<std::string>{"EgbbProbe not Loaded!"});
        engine_send(e, "quit");
        EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
        engine_stop(e);
        const std::vector<std::string> calls = d.calls();
        ASSERT_EQ(calls.size(), 1u);
        if (l.ranks) {
            EXPECT_EQ(calls[0], "load " + as_logged(two_folders()) + " 16777216 1");
        } else {
            // The program's folder as the system gives it, with its separator.
            const std::string tail = std::string(l.program_dir).substr(2);
            EXPECT_TRUE(calls[0].find(tail + "/ 16777216 1") != std::string::npos ||
                        calls[0].find(tail + "\\ 16777216 1") != std::string::npos)
                << calls[0];
        }
    }
}
