// The bitbase binding against stand-in libraries that log their calls, in
// this process: load, reload, missing exports, the name-buffer limit, the
// nine probe arguments, the Syzygy folders and the ranked root moves; and the
// engine's own load message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bitbase/egbb.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "egbb_dir.h"
#include "support/driver_support.h"
#include "support/legal_moves.h"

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
    // Castling rights, which no table knows: no call, whichever side has one.
    for (const char* castling : {"r3k3/8/8/8/8/8/8/R3K3 w Qq - 0 1", "r3k3/8/8/8/8/8/8/R3K3 b q - 0 1"}) {
        Board b;
        board_from_fen(b, castling);
        EXPECT_FALSE(egbb_probe(b, score)) << castling;
    }
    Board no_rights;
    board_from_fen(no_rights, "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_TRUE(egbb_probe(no_rights, score));
    expected.push_back("probe 0 4 60 3 0 9 56 0 0");
    std::vector<std::string> calls = d.calls();
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());  // the load line
    EXPECT_EQ(calls, expected);
}

// "SyzygyPath" reaches a library only where it has the third export, which
// tells that it reads a list of folders; one with the two exports gets its
// own folder as before, whatever the option says.
TEST(EgbbLoad, SyzygyFoldersReachOnlyALibraryThatRanksRootMoves) {
    EgbbDir d;
    const std::string two = d.install(FAKE_EGBB_COMPLETE, "two");
    const std::string three = d.install(FAKE_EGBB_ROOT, "three");
    struct Case {
        const std::string& dir;
        const char* syzygy_path;
        std::string loader_gets;  // as the stand-in logs it, '|' between folders
    };
    const Case cases[] = {
        {two, "/tb/345:/tb/6", two},
        {three, "/tb/345:/tb/6", three + "|/tb/345|/tb/6"},
        {three, "::/tb/345::", three + "|/tb/345"},  // empty entries are no folders
        {three, "<empty>", three},                    // the option's default
        {three, "", three},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_TRUE(egbb_load(c.dir.c_str(), 16L << 20, c.syzygy_path)) << c.syzygy_path;
        expected.push_back("load " + c.loader_gets + " 16777216 1");
    }
    EXPECT_EQ(d.calls(), expected);
}

namespace {

// The library's code of a move: from + 64 * to + 4096 * promotion code.
int code(const char* move, int promotion = 0) {
    auto index = [](const char* sq) { return (sq[0] - 'a') + 8 * (sq[1] - '1'); };
    return index(move) | index(move + 2) << 6 | promotion << 12;
}

std::string ranks(std::initializer_list<std::pair<int, int>> list) {
    std::string text;
    for (const auto& [move_code, rank] : list) {
        if (!text.empty()) text.push_back(',');
        text.append(std::to_string(move_code)).append(":").append(std::to_string(rank));
    }
    return text;
}

std::vector<std::string> sorted_texts(const MoveList& list) {
    std::vector<std::string> out = move_texts(list.moves, list.count);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(EgbbRoot, KeepsTheMovesTheLibraryRanksBest) {
    tables_ready();
    EgbbDir d;
    const std::string dir = d.install(FAKE_EGBB_ROOT, "lib");
    ASSERT_TRUE(egbb_load(dir.c_str(), 16L << 20));
    const char* const KRK = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";
    const char* const KPK = "8/6P1/8/8/8/8/8/K6k w - - 0 1";
    struct Case {
        const char* name;
        const char* fen;
        std::string ranks;  // "" for a library without an answer
        bool answered;
        std::vector<std::string> kept;  // sorted; all legal moves when not answered
    };
    const Case cases[] = {
        {"the one best move; an unknown code is no move", KRK,
         ranks({{code("a1a8"), 7}, {code("e1e2"), 3}, {4095, 9}}), true, {"a1a8"}},
        {"moves of equal rank, unlisted ones dropped", KRK, ranks({{code("e1d1"), -2}, {code("e1d2"), -2}, {code("a1a2"), -5}}),
         true, {"e1d1", "e1d2"}},
        {"only codes of no legal move", KRK, ranks({{4095, 1}}), false, {}},
        {"no answer", KRK, "", false, {}},
        {"the promoted piece: queen 2", KPK, ranks({{code("g7g8", 2), 5}, {code("g7g8", 5), 4}}), true, {"g7g8q"}},
        {"the promoted piece: knight 5", KPK, ranks({{code("g7g8", 2), 4}, {code("g7g8", 5), 5}}), true, {"g7g8n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ranks.empty())
            unsetenv("BRENK_FAKE_EGBB_RANKS");
        else
            setenv("BRENK_FAKE_EGBB_RANKS", c.ranks.c_str(), 1);
        Board b;
        board_from_fen(b, c.fen);
        MoveList list;
        movegen_legal(list, b);
        const std::vector<std::string> all = sorted_texts(list);
        EXPECT_EQ(egbb_root_moves(b, list), c.answered);
        EXPECT_EQ(sorted_texts(list), c.answered ? c.kept : all);
    }
    unsetenv("BRENK_FAKE_EGBB_RANKS");
}

// The root's en-passant square, its fifty-move count and whether a position
// has come back since the last capture or pawn move reach the library; with
// castling rights it is not asked at all.
TEST(EgbbRoot, PassesTheRootsCountersAndLeavesCastlingPositionsAlone) {
    tables_ready();
    EgbbDir d;
    const std::string dir = d.install(FAKE_EGBB_ROOT, "lib");
    ASSERT_TRUE(egbb_load(dir.c_str(), 16L << 20));
    struct Case {
        const char* fen;
        std::vector<const char*> moves;
        const char* call;  // "" for none
    };
    const Case cases[] = {
        {"8/8/8/4k3/8/8/8/R3K3 w - - 7 1", {}, "root 0 4 36 3 0 0 0 0 0 ep 0 fifty 7 repeated 0"},
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", {"e1d1", "e5d5"}, "root 0 3 35 3 0 0 0 0 0 ep 0 fifty 2 repeated 0"},
        // Back where it started: the root has occurred before.
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", {"e1d1", "e5d5", "d1e1", "d5e5"},
         "root 0 4 36 3 0 0 0 0 0 ep 0 fifty 4 repeated 1"},
        // A position of the run repeated, though not the root itself.
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", {"e1d1", "e5d5", "d1e1", "d5e5", "e1f1"},
         "root 1 5 36 3 0 0 0 0 0 ep 0 fifty 5 repeated 1"},
        // The repetition lies before the last pawn move: out of reach.
        {"8/8/8/4k3/8/8/4P3/R3K3 w - - 0 1", {"e1d1", "e5d5", "d1e1", "d5e5", "e2e3"},
         "root 1 4 36 3 0 6 20 0 0 ep 0 fifty 0 repeated 0"},
        // Black's d-pawn may take e3 en passant: square 20.
        {"8/8/8/8/3p4/8/4P3/4K2k w - - 0 1", {"e2e4"}, "root 1 4 7 6 28 12 27 0 0 ep 20 fifty 0 repeated 0"},
        {"r3k3/8/8/8/8/8/8/R3K3 w Qq - 0 1", {}, ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Board b;
        board_from_fen(b, c.fen);
        for (const char* text : c.moves) {
            UndoRecord u;
            move_make(b, move_parse(text, b), u);
        }
        MoveList list;
        movegen_legal(list, b);
        EXPECT_FALSE(egbb_root_moves(b, list)) << c.fen << ": the stand-in ranks nothing here";
        if (*c.call != '\0') expected.push_back(c.call);
    }
    std::vector<std::string> calls = d.calls();
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());  // the load line
    EXPECT_EQ(calls, expected);
}
