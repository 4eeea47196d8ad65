// Where the library finds its tables, what it answers without them, cache
// sizes, reloads, and the calls it must refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bitbase/egbb.h"
#include "board/board.h"
#include "egbb_score.h"
#include "fixture.h"
#include "platform/platform.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

// A KQK mate in one (Qd7-b7, the king on c6 guarding b7) and a drawn KPK
// with Black's king in front of the pawn.
const char* const KQK_WIN = "k7/3Q4/2K5/8/8/8/8/8 w - - 0 1";
const char* const KPK_DRAW = "8/8/8/8/8/4k3/4P3/4K3 w - - 0 1";

// Returns the score and reports through `answered` whether the binding gave one; the two are kept
// apart because a draw is itself a valid answer with score 0.
int probe_fen(const char* fen, bool& answered) {
    Board b;
    board_from_fen(b, fen);
    int score = EGBB_NO_ANSWER;
    answered = egbb_probe(b, score);
    return score;
}

// Needs both answers and both exact values: the score of a mate in one for the queen ending and 0
// for the pawn ending. A library that answers only one of the two endings fails here.
bool answers_right() {
    bool win_answered = false, draw_answered = false;
    const int win = probe_fen(KQK_WIN, win_answered);
    const int draw = probe_fen(KPK_DRAW, draw_answered);
    return win_answered && draw_answered && win == egbb_win_score(1) && draw == 0;
}

// The scores are ignored; both probes must be refused, so a single table still answering makes
// this false.
bool answers_nothing() {
    bool a = true, b = true;
    probe_fen(KQK_WIN, a);
    probe_fen(KPK_DRAW, b);
    return !a && !b;
}

// Reading /proc/self/fd opens a descriptor of its own, which is counted too. Each call adds the
// same one, so two results can be compared with each other, but neither is the exact number held
// by the rest of the process.
int open_descriptors() {
    int n = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator("/proc/self/fd")) n++;
    return n;
}

void write_file(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller goes on to load the library.
    std::ofstream(p) << text;
}

}  // namespace

TEST(EgbbLoadTables, FoundInTheDirectoryAndTwoLevelsBelowIt) {
    test_tables_once();
    // The three places are zero, one and two levels below the library's directory; the next test
    // puts the tables three levels down, where they must not be found.
    for (const char* sub : {"", "gtb4", "tb/gtb4"}) {
        SCOPED_TRACE(std::string("tables in '") + sub + "'");
        TempDir d;
        const std::string dir = d.with_library();
        d.add_tables(4, sub);
        ASSERT_TRUE(binding_load(dir));
        EXPECT_TRUE(answers_right());
    }
}

TEST(EgbbLoadTables, WithoutTablesTheLibraryLoadsAndAnswersNothing) {
    test_tables_once();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the directory after the library has been copied in.
        void (*fill)(const TempDir&);
    };
    const Case cases[] = {
        {"the library alone", [](const TempDir&) {}},
        {"unrelated files",
         [](const TempDir& d) {
             write_file(d.root / "readme.txt", "tables come later\n");
             // Named almost like a table, so that a match on ".gtb.cp" alone, without a check of
             // the scheme digit, would show up.
             write_file(d.root / "kqk.gtb.cp9", "not a scheme\n");
             write_file(d.root / "gtb" / "notes.gtb.txt", "nor this\n");
             fs::create_directories(d.root / "empty");
         }},
        {"tables too deep to look for", [](const TempDir& d) { d.add_tables(4, "a/b/c"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const std::string dir = d.with_library();
        c.fill(d);
        // The load must succeed in all three cases: its result tells whether the library was
        // found, not whether there are tables.
        ASSERT_TRUE(binding_load(dir)) << "the library itself is there";
        EXPECT_TRUE(answers_nothing());
    }
}

TEST(EgbbLoadTables, AMissingDirectoryLoadsNoLibrary) {
    test_tables_once();
    TempDir d;
    EXPECT_FALSE(binding_load((d.root / "nowhere").string() + "/"));
    // If an earlier test in this process left a library loaded, the failed load must also have put
    // it out of use for this to hold.
    EXPECT_TRUE(answers_nothing());
}

TEST(EgbbLoadTables, SmallestAndLargestCacheOfTheOption) {
    test_tables_once();
    TempDir d;
    const std::string dir = d.with_library();
    d.add_tables(4, "gtb4");
    // The sizes go up and back down, so the cache is both grown and shrunk by a reload; the shift
    // turns megabytes into bytes, 16 into 16777216.
    for (long mb : {16L, 1024L, 16L}) {
        SCOPED_TRACE(std::to_string(mb) + " MB");
        ASSERT_TRUE(binding_load(dir, mb << 20));
        EXPECT_TRUE(answers_right());
    }
}

TEST(EgbbLoadTables, ReloadsAnyNumberOfTimesWithoutLeakingFiles) {
    test_tables_once();
    TempDir with, without;
    const std::string good = with.with_library();
    with.add_tables(4, "gtb4");
    const std::string bare = without.with_library();
    ASSERT_TRUE(binding_load(good));
    ASSERT_TRUE(answers_right());
    // Counted after a load and two probes, so that files held open by a working library are
    // already part of the baseline.
    const int descriptors = open_descriptors();
    for (int round = 0; round < 30; round++) {
        // Rounds 2, 5, 8 and so on load the directory without tables, the others the one with
        // them. This covers reloads from tables to tables, from tables to none and back, while the
        // cache grows from 16 to 45 MB.
        ASSERT_TRUE(binding_load(round % 3 == 2 ? bare : good, (16L + round) << 20));
        ASSERT_TRUE(round % 3 == 2 ? answers_nothing() : answers_right()) << "round " << round;
    }
    // Round 29 ended on the bare directory (29 % 3 is 2), so the tables are loaded and probed once
    // more to bring back the state in which the baseline was counted.
    ASSERT_TRUE(binding_load(good));
    EXPECT_TRUE(answers_right());
    EXPECT_EQ(open_descriptors(), descriptors);
}

// With either kind of tables: the Syzygy prober aborts the process on a
// position with a king en prise.
TEST(EgbbLoadTables, CallsOutsideTheInterfaceAreRefused) {
    test_tables_once();
    for (bool syzygy : {false, true}) {
        SCOPED_TRACE(syzygy ? "Syzygy files" : "Gaviota files");
        TempDir d;
        const std::string dir = d.with_library();
        if (syzygy)
            d.add_syzygy("syzygy", 3);
        else
            d.add_tables(4, "gtb4");
        ASSERT_TRUE(binding_load(dir));
        // The instance the binding loaded, opened once more for raw calls.
        void* handle = platform_library_open((dir + "egbbdll.dll").c_str());
        ASSERT_NE(handle, nullptr);
        using ProbeFn = int (*)(int, int, int, int, int, int, int, int, int);
        // Nine ints: the side to move, White's king, Black's king, then three pairs of man code
        // and square. The type must match the library's function exactly, since the cast checks
        // nothing.
        auto probe = reinterpret_cast<ProbeFn>(platform_library_symbol(handle, "probe_egbb_5men"));
        ASSERT_NE(probe, nullptr);
        struct Case {
            const char* name;
            int args[9];
            int expected;
        };
        // The KQK win above: side 0, kings c6 (42) and a8 (56), queen d7 (51).
        const int win = syzygy ? EGBB_WIN_LONGEST : egbb_win_score(1);
        // Squares count from a1 as 0 along the ranks, so d7 is 3 + 6 * 8 = 51. Code 0 with square
        // 0 is an empty slot, and empty slots may come before a filled one. In the pawn check, the
        // pawn on b7 (49) attacks the king on c6 (42). The last row has four men, one more than
        // the tables copied above cover, and its code 9 on square 0 is a man on a1, not an empty
        // slot.
        const Case cases[] = {
            {"the position itself", {0, 42, 56, 2, 51, 0, 0, 0, 0}, win},
            {"its pairs in another slot", {0, 42, 56, 0, 0, 0, 0, 2, 51}, win},
            {"Black's king in check, White to move", {0, 42, 56, 2, 48, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"White's king in check by a pawn, Black to move", {1, 42, 0, 12, 49, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"bare kings", {1, 42, 56, 0, 0, 0, 0, 0, 0}, 0},
            {"side 2", {2, 42, 56, 2, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"king off the board", {0, 64, 56, 2, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"negative square", {0, 42, 56, 2, -1, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"kings side by side", {0, 42, 49, 2, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"two men on one square", {0, 42, 56, 2, 51, 9, 51, 0, 0}, EGBB_NO_ANSWER},
            {"a man on a king", {0, 42, 56, 2, 42, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"a king code as a man", {0, 42, 56, 1, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"code 13", {0, 42, 56, 13, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"no piece on a square", {0, 42, 56, 0, 51, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"pawn on the last rank", {0, 42, 56, 6, 60, 0, 0, 0, 0}, EGBB_NO_ANSWER},
            {"material without a table", {0, 42, 56, 2, 51, 9, 0, 0, 0}, EGBB_NO_ANSWER},
        };
        for (const Case& c : cases) {
            const int* a = c.args;
            EXPECT_EQ(probe(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]), c.expected) << c.name;
        }
        // Gives back only the handle opened here, and comes after the last call through `probe`,
        // which points into the library.
        platform_library_close(handle);
    }
}
