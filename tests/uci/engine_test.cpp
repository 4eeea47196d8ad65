// The four programs end to end, driven over pipes as a GUI drives them:
// start-up banner, identification, the states of the interpreter, bad input
// and the ways the process ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/engine_session.h"
#include "support/engine_setup.h"
#include "support/legal_moves.h"

namespace fs = std::filesystem;

namespace {

// Under Wine every byte the engine reads is a round trip to its server, and
// 100 KB of input take some twenty seconds on a busy machine.
constexpr double WAIT = 60.0;

const std::vector<std::string> BANNER_CREDITS = {
    "",
    "Brenk 1.0, a UCI chess engine",
    "Additional coding and settings by the Brenk team",
    "Experimental build by the Brenk team",
    "Based on the Brenk 0.9 code",
    "",
};

// The reply to "uci" in the default settings of the program with `threads`
// search threads, written out independently of the engine's own table.
std::vector<std::string> uci_reply(const std::string& hash = "16", int threads = 4) {
    const std::string n = std::to_string(threads);
    return {
        "id name Brenk",
        "id author the Brenk team",
        "option name Hash type spin default " + hash + " min 4 max 1024",
        "option name Search Time type spin default 0 min 0 max 3600",
        "option name Search Depth type spin default 0 min 0 max 20",
        "option name Ponder type check default false",
        "option name OwnBook type check default true",
        "option name BookFile type string default performance.bin",
        "option name Bitbases Path type string default c:/egbb/",
        "option name Bitbases Cache Size type spin default 16 min 16 max 1024",
        "option name MultiPV type spin default 1 min 1 max 10",
        "option name NullMove Pruning type combo default Always var Always var Fail High var Never",
        "option name NullMove Reduction type spin default 3 min 1 max 4",
        "option name Verification Search type combo default Always var Always var Endgame var Never",
        "option name Verification Reduction type spin default 5 min 1 max 6",
        "option name History Pruning type check default true",
        "option name History Threshold type spin default 70 min 0 max 100",
        "option name Futility Pruning type check default true",
        "option name Futility Margin type spin default 100 min 0 max 500",
        "option name Extended Futility Margin type spin default 200 min 0 max 900",
        "option name Delta Pruning type check default true",
        "option name Delta Margin type spin default 50 min 0 max 500",
        "option name Quiescence Check Plies type spin default 1 min 0 max 2",
        "option name Material type spin default 100 min 0 max 400",
        "option name Piece Activity type spin default 100 min 0 max 400",
        "option name Piece Square Activity type spin default 100 min 0 max 400",
        "option name King Safety type spin default 100 min 0 max 400",
        "option name Pawn Structure type spin default 100 min 0 max 400",
        "option name Passed Pawns type spin default 100 min 0 max 400",
        "option name Brenk Lazy Eval type check default true",
        "option name Brenk Lazy Eval Margin type spin default 200 min 0 max 900",
        "option name Brenk King Safety type check default false",
        "option name Brenk King Safety Margin type spin default 1700 min 500 max 3000",
        "option name Brenk Extended History Pruning type check default false",
        // the options beyond the declared ones
        "option name SyzygyPath type string default <empty>",
        "option name UCI_AnalyseMode type check default false",
        "option name UCI_Chess960 type check default false",
        "option name Threads type spin default " + n + " min 1 max " + n,
        "option name Move Overhead type spin default 1000 min 0 max 5000",
        "option name UCI_LimitStrength type check default false",
        "option name UCI_Elo type spin default 1500 min 1350 max 2150",
        "uciok",
    };
}

// Each engine runs in a directory of its own, so no c:/egbb/ and no book
// file can be found by accident.
struct Sandbox {
    fs::path dir;
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "brenk-uci-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

struct Engine {
    Sandbox sandbox;
    EngineProcess e;
    explicit Engine(const std::string& program) {
        EXPECT_TRUE(engine_start(e, engine_program_path(program), sandbox.dir.string()));
    }
    ~Engine() { engine_stop(e); }

    std::vector<std::string> read_lines(size_t count) {
        std::vector<std::string> lines;
        std::string line;
        while (lines.size() < count && engine_read_line(e, line, WAIT)) lines.push_back(line);
        return lines;
    }
    // Reads the banner and the bitbase line, so that the next line read is
    // the reply to the first command.
    void skip_startup() {
        std::string line;
        ASSERT_TRUE(engine_wait_for(e, "EgbbProbe not Loaded!", line, WAIT));
    }
    // Everything written before the "readyok" that answers a fresh "isready".
    std::vector<std::string> sync() {
        std::vector<std::string> seen;
        std::string line;
        engine_send(e, "isready");
        EXPECT_TRUE(engine_wait_for(e, "readyok", line, WAIT, &seen));
        if (!seen.empty()) seen.pop_back();
        return seen;
    }
    // Resident memory in MB, from the kernel's view of the process.
    long resident_mb() const {
        std::ifstream status("/proc/" + std::to_string(e.pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
        }
        return -1;
    }
    int thread_count() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(e.pid) + "/task")) {
            (void)entry;
            n++;
        }
        return n;
    }
};

struct Program {
    const char* name;
    const char* thread_line;
    int threads;
};

const Program PROGRAMS[] = {
    {"brenk2", "Two thread/dual cpu version.", 2},
    {"brenk4", "Four thread/quad cpu version.", 4},
    {"brenk8", "Eight thread/eight cpu version.", 8},
    {"brenk16", "Sixteen thread/sixteen cpu version.", 16},
};

struct EveryProgram : testing::TestWithParam<Program> {};

}  // namespace

TEST_P(EveryProgram, BannerIsreadyUciTwiceAndQuit) {
    const Program& p = GetParam();
    Engine eng(p.name);
    std::vector<std::string> expected = BANNER_CREDITS;
    expected.push_back(p.thread_line);
    expected.push_back("EgbbProbe not Loaded!");
    EXPECT_EQ(eng.read_lines(expected.size()), expected);

    // "uci" works before the one-time set-up, which starts no thread.
    engine_send(eng.e, "uci");
    EXPECT_EQ(eng.read_lines(uci_reply().size()), uci_reply("16", p.threads));
    int before = eng.thread_count();
    engine_send(eng.e, "setoption name hash value 64");
    engine_send(eng.e, "isready");
    EXPECT_EQ(eng.read_lines(1), std::vector<std::string>{"readyok"});
    // The set-up made the N-1 helpers. (A Windows program's threads live in
    // a process of Wine's, not in the relay that was started.)
    if (!eng.e.windows) {
        EXPECT_EQ(eng.thread_count(), before + p.threads - 1);
    }

    engine_send(eng.e, "uci");
    EXPECT_EQ(eng.read_lines(uci_reply().size()), uci_reply("64", p.threads));
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
    engine_drain(eng.e, WAIT);
    EXPECT_EQ(eng.e.out_buffer, "");
    EXPECT_EQ(eng.e.err_text, "");
}

TEST_P(EveryProgram, IsreadyFirstAndEndOfInput) {
    Engine eng(GetParam().name);
    eng.skip_startup();
    engine_send(eng.e, "isready");
    EXPECT_EQ(eng.read_lines(1), std::vector<std::string>{"readyok"});
    engine_close_input(eng.e);
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
    engine_drain(eng.e, WAIT);
    EXPECT_EQ(eng.e.out_buffer, "");
    EXPECT_EQ(eng.e.err_text, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<Program>& p) { return std::string(p.param.name); });

TEST(Interpreter, UciAndQuitBeforeTheSetUpStartNoThread) {
    if (!engine_windows_dir().empty()) GTEST_SKIP() << "the process started is Wine's relay, whose threads are not the engine's";
    Engine eng("brenk4");
    eng.skip_startup();
    engine_send(eng.e, "uci");
    eng.read_lines(uci_reply().size());
    int threads = eng.thread_count();
    engine_send(eng.e, "ucinewgame");  // before the set-up: does nothing
    engine_send(eng.e, "setoption name Hash value 32");
    engine_send(eng.e, "uci");
    EXPECT_EQ(eng.read_lines(uci_reply().size()), uci_reply("32"));
    EXPECT_EQ(eng.thread_count(), threads);
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
}

TEST(Interpreter, HashIsAllocatedBySetUpAndResizedOnlyByValidSizes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer allocators keep freed memory resident";
#else
    if (!engine_windows_dir().empty()) GTEST_SKIP() << "the process started is Wine's relay, not the engine";
    // The table is cleared when made, so its size shows in resident memory.
    Engine eng("brenk2");
    eng.skip_startup();
    engine_send(eng.e, "setoption name hash value 64");  // before the set-up: only stored
    engine_send(eng.e, "uci");
    eng.read_lines(uci_reply().size());
    EXPECT_LT(eng.resident_mb(), 32);
    eng.sync();  // the set-up allocates 64 MB
    EXPECT_GE(eng.resident_mb(), 64);
    engine_send(eng.e, "setoption name Hash value 2");  // below the minimum: the table stays
    eng.sync();
    EXPECT_GE(eng.resident_mb(), 64);
    engine_send(eng.e, "setoption name HASH value 8");  // re-made at the new size
    eng.sync();
    EXPECT_LT(eng.resident_mb(), 40);
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
#endif
}

// A GUI or adapter on Windows ends its lines with CR-LF: every command must
// read as with a bare line feed, and the last move of a move list must not
// take the carriage return for a promotion letter.
TEST(Interpreter, CrLfLinesReadAsTheirCommands) {
    Engine eng("brenk2");
    eng.skip_startup();
    engine_send_raw(eng.e, "uci\r\n");
    std::string line;
    EXPECT_TRUE(engine_wait_for(eng.e, "uciok", line, WAIT));
    engine_send_raw(eng.e, "isready\r\n");
    EXPECT_EQ(eng.read_lines(1), std::vector<std::string>{"readyok"});
    engine_send_raw(eng.e, "position startpos moves e2e4\r\ngo depth 1\r\n");
    ASSERT_TRUE(engine_wait_for(eng.e, "bestmove ", line, WAIT));
    test_tables_once();
    static Board after_e4;
    board_from_fen(after_e4, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    std::vector<std::string> legal = legal_move_texts(after_e4);
    std::string move = line.substr(9, line.find(' ', 9) - 9);
    EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << line << " is no Black move after e4";
    engine_send_raw(eng.e, "quit\r\n");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
}

TEST(Interpreter, UnrecognisedAndMisplacedLinesAreIgnored) {
    Engine eng("brenk4");
    eng.skip_startup();
    // White space around and between the words is only their separator
    // (bad_input_test.cpp has those lines); what is ignored is a word spelt
    // or cased otherwise, or a word after a whole-line command.
    const char* lines[] = {
        "UCI", "Uci", "uci now", "ISREADY", "isready now", "is ready",
        "goo depth 1", "Go depth 1", "g o depth 1",
        "stop", "ponderhit",           // idle: nothing to stop
        "debug on", "debug", "debugging",
        "Quit", "quit now", "QUIT",
        "position", "positions startpos",
        "setoption", "setoption name", "setoption name Hash", "setoption value 5",
        "setoption name Nonexistent value 3", "setoption name Ponder value",
        "setoption name Hash value abc", "setoption name MultiPV value 0",
        "setoption name Search Depth value -7",
        "ucinewgame ", "perft", "bench2", "",
        "          ",
    };
    for (const char* l : lines) engine_send(eng.e, l);
    EXPECT_EQ(eng.sync(), std::vector<std::string>{});
    // Out-of-range values were stored as typed; "Hash" abc is read as the default table size.
    engine_send(eng.e, "uci");
    std::vector<std::string> reply = eng.read_lines(uci_reply().size());
    ASSERT_EQ(reply.size(), uci_reply().size());
    EXPECT_EQ(reply[2], "option name Hash type spin default abc min 4 max 1024");
    EXPECT_EQ(reply[4], "option name Search Depth type spin default -7 min 0 max 20");
    EXPECT_EQ(reply[10], "option name MultiPV type spin default 0 min 1 max 10");
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
    EXPECT_EQ(eng.e.err_text, "");
}

TEST(Interpreter, OverlongLinesAreCutAt65535Characters) {
    if (!engine_windows_dir().empty()) GTEST_SKIP() << "a third of a megabyte read byte by byte through Wine's server outlasts any wait; the reader is the native one";
    Engine eng("brenk4");
    eng.skip_startup();
    // 65535 characters fill the line; what follows is read as a line of its
    // own, so "isready" behind exactly 65535 characters is a command...
    engine_send(eng.e, std::string(65535, 'x') + "isready");
    EXPECT_EQ(eng.read_lines(1), std::vector<std::string>{"readyok"});
    // ...and behind one character fewer it is part of a longer line.
    engine_send(eng.e, std::string(65534, 'x') + "isready");
    engine_send(eng.e, std::string(70000, 'y'));
    engine_send(eng.e, std::string(200000, 'q') + "quit");
    EXPECT_EQ(eng.sync(), std::vector<std::string>{});
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
    EXPECT_EQ(eng.e.err_text, "");
}

TEST(Interpreter, BinaryGarbageIsIgnored) {
    Engine eng("brenk4");
    eng.skip_startup();
    // Deterministic bytes of every value, line feeds and zero bytes included.
    std::string garbage;
    unsigned x = 2463534242u;
    for (int i = 0; i < 100000; i++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        garbage += static_cast<char>(x & 0xFF);
    }
    engine_send_raw(eng.e, garbage);
    // A zero byte ends the text of a line: what follows it on the line is
    // never seen, so this is "isready" and that is an empty line.
    engine_send_raw(eng.e, std::string("\nisready\0quit\n", 14));
    EXPECT_EQ(eng.read_lines(1), std::vector<std::string>{"readyok"});
    engine_send_raw(eng.e, std::string("\0quit\n", 6));
    engine_send_raw(eng.e, "\xff\xfe\x01\x02\r\n\x1b[A\n");
    EXPECT_EQ(eng.sync(), std::vector<std::string>{});
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
    EXPECT_EQ(eng.e.err_text, "");
}

TEST(Interpreter, InfiniteSearchAnswersWhileSearchingAndStopsOnce) {
    Engine eng("brenk4");
    eng.skip_startup();
    engine_send(eng.e, "position startpos");
    engine_send(eng.e, "go infinite");
    // Answered from inside the search, without the set-up and without ending it.
    engine_send(eng.e, "isready");
    std::vector<std::string> seen;
    std::string line;
    ASSERT_TRUE(engine_wait_for(eng.e, "readyok", line, WAIT, &seen));
    engine_send(eng.e, "uci");
    ASSERT_TRUE(engine_wait_for(eng.e, "uciok", line, WAIT, &seen));
    // Dropped while searching: neither may start a second search or change the options.
    engine_send(eng.e, "go depth 1");
    engine_send(eng.e, "setoption name MultiPV value 3");
    engine_send(eng.e, "ucinewgame");
    engine_send(eng.e, "stop");
    ASSERT_TRUE(engine_wait_for(eng.e, "bestmove", line, WAIT, &seen));
    std::vector<std::string> after = eng.sync();
    seen.insert(seen.end(), after.begin(), after.end());
    EXPECT_EQ(count_prefix(seen, "bestmove"), 1);
    EXPECT_EQ(count_prefix(seen, "readyok"), 1);
    engine_send(eng.e, "uci");
    std::vector<std::string> reply = eng.read_lines(uci_reply().size());
    ASSERT_EQ(reply.size(), uci_reply().size());
    EXPECT_EQ(reply[10], "option name MultiPV type spin default 1 min 1 max 10");
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
}

TEST(Interpreter, PendingBestmoveWaitsForPonderhitAndDropsPosition) {
    Engine eng("brenk4");
    eng.skip_startup();
    // The depth cap ends the search by itself; as a ponder search its
    // bestmove is held back.
    engine_send(eng.e, "go ponder depth 1");
    std::vector<std::string> seen = eng.sync();
    seen = eng.sync();  // give the search time to end; still nothing released
    EXPECT_EQ(count_prefix(seen, "bestmove"), 0);
    engine_send(eng.e, "position startpos moves e2e4");  // dropped while pending
    engine_send(eng.e, "go depth 1");                     // dropped too
    engine_send(eng.e, "ponderhit");
    std::string line;
    ASSERT_TRUE(engine_wait_for(eng.e, "bestmove", line, WAIT));
    EXPECT_EQ(count_prefix(eng.sync(), "bestmove"), 0);
    engine_send(eng.e, "stop");  // idle again: ignored
    // The position set before the pending bestmove still holds: White moves.
    engine_send(eng.e, "go depth 1");
    ASSERT_TRUE(engine_wait_for(eng.e, "bestmove", line, WAIT));
    ASSERT_GE(line.size(), 13u);
    EXPECT_TRUE(line[10] == '1' || line[10] == '2') << line;
    EXPECT_EQ(count_prefix(eng.sync(), "bestmove"), 0);
    engine_send(eng.e, "quit");
    EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0);
}

TEST(Interpreter, QuitAndEndOfInputEndASearchWithExitCodeZero) {
    for (bool by_quit : {true, false}) {
        Engine eng("brenk4");
        eng.skip_startup();
        engine_send(eng.e, "go infinite");
        eng.sync();  // the search is running
        if (by_quit) {
            engine_send(eng.e, "quit");
        } else {
            engine_close_input(eng.e);
        }
        EXPECT_EQ(engine_wait_exit(eng.e, WAIT), 0) << (by_quit ? "quit" : "end of input");
        engine_drain(eng.e, WAIT);
        std::vector<std::string> rest;
        std::string line;
        while (engine_read_line(eng.e, line, 0)) rest.push_back(line);
        EXPECT_EQ(count_prefix(rest, "bestmove"), 0);
        EXPECT_EQ(eng.e.err_text, "");
    }
}
