// The Syzygy files through the library and the engine's binding: where they
// are found, what is answered beside the Gaviota files, reloads from other
// folders, and positions the tables cannot know.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bitbase/egbb.h"
#include "board/board.h"
#include "board/legal.h"
#include "egbb_score.h"
#include "fixture.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

struct Expected {
    const char* fen;
    int score;
};

// With the Syzygy files alone a win or a loss has no distance: the longest
// win's score. KQK and KPK are 3-man tables, KQvKR a 4-man one.
const Expected THREE_MEN[] = {
    {"k7/3Q4/2K5/8/8/8/8/8 w - - 0 1", EGBB_WIN_LONGEST},  // KQK, mate in one
    {"8/8/8/8/8/4k3/4P3/4K3 w - - 0 1", 0},                // KPK, drawn
    {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", -EGBB_WIN_LONGEST},  // KPK, lost for Black
};
const Expected FOUR_MEN[] = {
    {"8/8/8/8/2k5/Q2r4/K7/8 w - - 0 1", EGBB_WIN_LONGEST},   // KQvKR
    {"Q6K/8/3k4/3r4/8/8/8/8 b - - 0 1", -EGBB_WIN_LONGEST},  // KQvKR, lost for Black
    {"8/8/3k4/3r4/8/8/8/K2R4 w - - 0 1", 0},                 // KRvKR
};

bool answers(const Expected& e) {
    Board b;
    board_from_fen(b, e.fen);
    int score = EGBB_NO_ANSWER;
    return egbb_probe(b, score) && score == e.score;
}

bool answers_none(const Expected& e) {
    Board b;
    board_from_fen(b, e.fen);
    int score = 0;
    return !egbb_probe(b, score);
}

// Counts the positions of `set` answered as expected, and those answered at all.
template <size_t N>
void tally(const Expected (&set)[N], int& right, int& any) {
    right = any = 0;
    for (const Expected& e : set) {
        right += answers(e);
        any += !answers_none(e);
    }
}

// Table files mapped into this process.
int mapped_tables() {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    int n = 0;
    char line[4096];
    while (maps != nullptr && std::fgets(line, sizeof line, maps) != nullptr)
        n += std::strstr(line, ".rtbw") != nullptr || std::strstr(line, ".rtbz") != nullptr;
    if (maps != nullptr) std::fclose(maps);
    return n;
}

int open_descriptors() {
    int n = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator("/proc/self/fd")) n++;
    return n;
}

// Standard error of this process into a file until the end of the scope.
struct StderrCapture {
    FILE* file = std::tmpfile();
    int saved = dup(2);
    StderrCapture() { dup2(fileno(file), 2); }
    std::string text() {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::string out;
        std::rewind(file);
        for (int c; (c = std::fgetc(file)) != EOF;) out.push_back(static_cast<char>(c));
        std::fclose(file);
        return out;
    }
};

}  // namespace

TEST(SyzygyTables, FoundInTheFolderItsSubfoldersAndTheSyzygyPathFolders) {
    test_tables_once();
    struct Case {
        const char* name;
        const char* sub;         // the tables' folder below the library's
        bool by_syzygy_path;     // named by "SyzygyPath" instead
    };
    const Case cases[] = {
        {"in the library's folder", "", false},
        {"one level below", "syzygy", false},
        {"two levels below", "tb/syzygy", false},
        {"a SyzygyPath folder", "elsewhere", true},
    };
    // Every sample of the 3- and 4-man tables answered right.
    auto expect_both_found = [] {
        int right, any;
        tally(THREE_MEN, right, any);
        EXPECT_EQ(right, 3);
        tally(FOUR_MEN, right, any);
        EXPECT_EQ(right, 3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const std::string dir = d.with_library("lib");
        d.add_syzygy(c.by_syzygy_path ? c.sub : std::string("lib/") + c.sub);
        ASSERT_TRUE(binding_load(dir, 16L << 20, c.by_syzygy_path ? (d.root / c.sub).string() : ""));
        expect_both_found();
    }
    // Two SyzygyPath folders, the 3-man files in one and the 4-man in the
    // other, as a GUI sends them.
    TempDir d;
    const std::string dir = d.with_library("lib");
    d.add_syzygy("three", 3);
    d.add_syzygy("four", 4);
    for (const fs::directory_entry& e : fs::directory_iterator(d.root / "four"))
        if (syzygy_men(e.path()) < 4) fs::remove(e.path());
    ASSERT_TRUE(binding_load(dir, 16L << 20, (d.root / "three").string() + ":" + (d.root / "four").string()));
    expect_both_found();
    // Too deep to look for: nothing.
    TempDir deep;
    const std::string bare = deep.with_library("lib");
    deep.add_syzygy("lib/a/b/c");
    ASSERT_TRUE(binding_load(bare));
    int right, any;
    tally(THREE_MEN, right, any);
    EXPECT_EQ(any, 0);
}

// Where both kinds hold a position, Syzygy's result and Gaviota's distance
// to mate: the 3-man Gaviota files measure KQK and KPK, the 4-man positions
// are Syzygy's alone, and the 5-man wins that the 50-move rule spoils or
// losses it saves score as draws.
TEST(SyzygyTables, BesideGaviotaFilesTheResultIsSyzygysAndTheDistanceGaviotas) {
    test_tables_once();
    TempDir d;
    const std::string dir = d.with_library();
    d.add_tables(4, "gtb4");
    d.add_syzygy("syzygy");
    ASSERT_TRUE(binding_load(dir));
    const Expected both[] = {
        {"k7/3Q4/2K5/8/8/8/8/8 w - - 0 1", egbb_win_score(1)},
        {"8/8/8/8/8/4k3/4P3/4K3 w - - 0 1", 0},
        {"8/8/8/3k4/8/8/2KP4/8 w - - 0 1", egbb_win_score(41)},  // KPK: mate in 41 plies
        {"8/8/8/8/2k5/Q2r4/K7/8 w - - 0 1", EGBB_WIN_LONGEST},
        {"8/8/pk6/6N1/8/1N6/8/K7 w - - 0 1", 0},  // KNNvKP, a cursed win for White
        {"8/8/pk6/6N1/8/1N6/8/K7 b - - 0 1", 0},  // the same with Black to move: a blessed loss
    };
    for (const Expected& e : both) {
        Board b;
        board_from_fen(b, e.fen);
        int score = EGBB_NO_ANSWER;
        EXPECT_TRUE(egbb_probe(b, score)) << e.fen;
        EXPECT_EQ(score, e.score) << e.fen;
    }
}

// Each reload answers from its own folder's files, however often, with no
// file left open or mapped and nothing written to standard error (the
// tablebase library reports every table it unmaps at a reload as an error).
TEST(SyzygyTables, ReloadsFromOtherFoldersAnswerFromTheirFiles) {
    test_tables_once();
    TempDir three, four, none;
    const std::string three_dir = three.with_library();
    three.add_syzygy("syzygy", 3);
    const std::string four_dir = four.with_library();
    four.add_syzygy("syzygy", 4);
    const std::string none_dir = none.with_library();
    ASSERT_TRUE(binding_load(four_dir));
    int right, any;
    tally(FOUR_MEN, right, any);
    ASSERT_EQ(right, 3);
    const int descriptors = open_descriptors();
    StderrCapture errors;
    for (int round = 0; round < 30; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int kind = round % 3;
        ASSERT_TRUE(binding_load(kind == 0 ? three_dir : kind == 1 ? four_dir : none_dir));
        int three_right, three_any, four_right, four_any;
        tally(THREE_MEN, three_right, three_any);
        tally(FOUR_MEN, four_right, four_any);
        EXPECT_EQ(three_right, kind == 2 ? 0 : 3);
        EXPECT_EQ(three_any, kind == 2 ? 0 : 3);
        EXPECT_EQ(four_right, kind == 1 ? 3 : 0);
        EXPECT_EQ(four_any, kind == 1 ? 3 : 0);
        // Files the user may delete or replace are let go of.
        if (kind == 2) {
            EXPECT_EQ(mapped_tables(), 0);
        }
    }
    ASSERT_TRUE(binding_load(four_dir));
    tally(FOUR_MEN, right, any);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(open_descriptors(), descriptors);
}

// The tables know neither castling nor, inside the search, en passant: a
// position with a castling right gets no answer and no ranked root moves;
// the same men without the right get both.
TEST(SyzygyTables, CastlingRightsGetNoAnswer) {
    test_tables_once();
    TempDir d;
    const std::string dir = d.with_library();
    d.add_syzygy("syzygy", 4);
    ASSERT_TRUE(binding_load(dir));
    struct Case {
        const char* fen;
        bool answered;
    };
    const Case cases[] = {
        {"r3k3/8/8/8/8/8/8/R3K3 w Qq - 0 1", false},
        {"r3k3/8/8/8/8/8/8/R3K3 b q - 0 1", false},
        {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", true},
        {"r3k3/8/8/8/8/8/8/R3K3 b - - 0 1", true},
    };
    for (const Case& c : cases) {
        Board b;
        board_from_fen(b, c.fen);
        int score = EGBB_NO_ANSWER;
        EXPECT_EQ(egbb_probe(b, score), c.answered) << c.fen;
        MoveList list;
        movegen_legal(list, b);
        const int legal = list.count;
        EXPECT_EQ(egbb_root_moves(b, list), c.answered) << c.fen;
        if (c.answered) {
            EXPECT_GT(list.count, 0) << c.fen;
        } else {
            EXPECT_EQ(list.count, legal) << c.fen;
        }
    }
}
