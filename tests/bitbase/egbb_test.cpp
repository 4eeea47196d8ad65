// The bitbase binding against stand-in libraries that log their calls: load,
// reload, missing exports, the name-buffer limit, and the nine probe
// arguments; in-process and through the engine's setoption command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bitbase/egbb.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "support/engine_process.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory per test with a log file the stand-in library writes to
// (named through the environment, which an engine child inherits).
struct EgbbDir {
    fs::path root;
    fs::path log;

    EgbbDir() {
        std::string pattern = (fs::temp_directory_path() / "brenk-egbb-XXXXXX").string();
        root = mkdtemp(pattern.data());
        log = root / "calls.log";
        setenv("BRENK_FAKE_EGBB_LOG", log.c_str(), 1);
    }
    ~EgbbDir() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        unsetenv("BRENK_FAKE_EGBB_LOG");
    }
    // Puts `library` into root/sub as egbbdll.dll; returns the directory with
    // its trailing separator, the form the engine expects. For the Windows
    // programs, the same stand-in built as a Windows DLL.
    std::string install(const char* library, const std::string& sub) const {
        fs::path dir = root / sub;
        fs::create_directories(dir);
        fs::path file = library;
        const std::string windows_dir = engine_windows_dir();
        if (!windows_dir.empty()) file = fs::path(windows_dir) / file.filename().replace_extension(".dll");
        fs::copy_file(file, dir / "egbbdll.dll", fs::copy_options::overwrite_existing);
        return dir.string() + "/";
    }
    // The calls logged, one per line (a Windows DLL writes CR LF line ends).
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
};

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
    EXPECT_EQ(d.calls(), (std::vector<std::string>{"load " + good + " 16777216 1", "load " + good + " 33554432 1"}));

    // Half a library is no library, and the loader is not even called.
    for (const char* broken : {FAKE_EGBB_NO_PROBE, FAKE_EGBB_NO_LOAD}) {
        std::string dir = d.install(broken, "broken");
        EXPECT_FALSE(egbb_load(dir.c_str(), 16L << 20)) << broken;
        Board b;
        int score = 12345;
        EXPECT_FALSE(egbb_probe(b, score)) << "a failed reload must leave no probe behind";
        EXPECT_EQ(score, 12345);
    }
    EXPECT_FALSE(egbb_load((d.root / "nowhere").string().append("/").c_str(), 16L << 20));
    EXPECT_EQ(d.calls().size(), 2u);
}

TEST(EgbbLoad, NameBufferLimitIsRespected) {
    EgbbDir d;
    // The name is the directory text plus "egbbdll.dll" and its end in 256
    // characters: a 244-character directory just fits, 245 do not.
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
    }
    EXPECT_EQ(d.calls().size(), 1u);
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

// ---- through the engine -------------------------------------------------

namespace {

constexpr double WAIT = 60.0;

// Sends "isready" and collects everything before "readyok".
std::vector<std::string> sync(EngineProcess& e) {
    bool answered = false;
    std::vector<std::string> seen = engine_sync(e, WAIT, &answered);
    EXPECT_TRUE(answered);
    return seen;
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
    engine_send(e, "setoption name Bitbases Path value " + broken);
    EXPECT_EQ(sync(e), std::vector<std::string>{"EgbbProbe not Loaded!"});
    engine_send(e, "setoption name Bitbases Path value " + d.root.string() + "/" + std::string(300, 'p') + "/");
    EXPECT_EQ(sync(e), std::vector<std::string>{"EgbbProbe not Loaded!"});
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    EXPECT_EQ(d.calls(), (std::vector<std::string>{"load " + good + " 16777216 1", "load " + good + " 67108864 1",
                                                   "load " + good + " 16777216 1", "load " + good + " 1073741824 1"}));
    engine_stop(e);
}

TEST(EgbbEngine, StartupLoadsFromTheDefaultDirectoryAndTheSearchProbes) {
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
