// When the main search asks the endgame bitbases, through the stand-in
// library that the bitbase tests build (it answers every position that has a
// man besides the kings).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bitbase/egbb.h"
#include "search/alphabeta_fixture.h"

namespace {

namespace fs = std::filesystem;

// Returns the first of the two build locations that exists, or an empty string, which makes SetUp
// skip the test.
std::string stand_in_library() {
    const char* const places[] = {BRENK_BIN_DIR "/tests/bitbase/libfake_egbb_complete.so",
                                  BRENK_BIN_DIR "/libfake_egbb_complete.so"};
    for (const char* p : places)
        if (fs::exists(p)) return p;
    return "";
}

// Each test gets its own temporary directory holding a copy of the library, loaded after the usual
// tree set-up.
class SearchBitbases : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        const std::string library = stand_in_library();
        if (library.empty()) GTEST_SKIP() << "the stand-in bitbase library is not built";
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "brenk-search-egbb-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the directory exists: TearDown also runs after a skip, and an empty dir
        // tells it there is nothing to remove.
        dir = pattern;
        fs::copy_file(library, dir / "egbbdll.dll");
        unsetenv("BRENK_FAKE_EGBB_LOG");
        ASSERT_TRUE(egbb_load((dir.string() + "/").c_str(), 1 << 20));
    }
    void TearDown() override {
        egbb_load("/nonexistent-brenk-directory/", 0);
        // With an error code, remove_all reports a failed clean-up there instead of throwing out
        // of TearDown.
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

TEST_F(SearchBitbases, ProbedByMaterialHeightAndTheMoveIntoTheNode) {
    const char* const four_men = "4k3/8/8/8/8/8/8/R3K2N w - - 0 1";
    const char* const five_men = "4k3/8/8/8/8/8/P7/R3K2N w - - 0 1";
    const char* const six_men = "4k3/7p/8/8/8/8/P7/R3K2N w - - 0 1";
    enum Into { QUIET, CAPTURE, PAWN_MOVE };
    struct Case {
        const char* name;
        const char* fen;
        int height;
        Into into;
        bool probed;
    };
    // Iteration depth 9: the height limit L is 6.
    const Case cases[] = {
        {"four men beyond L", four_men, 7, QUIET, true},
        {"four men at L", four_men, 6, QUIET, true},
        {"four men before L after a quiet move", four_men, 5, QUIET, false},
        {"four men before L after a capture", four_men, 5, CAPTURE, true},
        {"four men before L after a pawn move", four_men, 5, PAWN_MOVE, true},
        {"five men beyond L", five_men, 7, CAPTURE, false},
        {"five men at L", five_men, 6, QUIET, true},
        {"five men before L after a pawn move", five_men, 5, PAWN_MOVE, true},
        {"five men before L after a quiet move", five_men, 5, QUIET, false},
        {"six men", six_men, 6, CAPTURE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The qualified call resets the table and node count for each case; the fixture's own
        // SetUp would make another directory and lose the path of the first. It also sets depth to
        // 8, so the 9 must follow it.
        TreeTest::SetUp();
        thread().depth = 9;
        set(c.fen);
        // The last move's traces, as make leaves them.
        if (c.into == CAPTURE) board().capture_square = 0x55;
        // White is to move in all three positions, so the move into the node was Black's.
        if (c.into == PAWN_MOVE) board().moved_piece = BLACK_PAWN;
        int score = 0;
        // The direct probe supplies the expected score, which is then adjusted to the node's
        // height: the search must return the same value after counting one node.
        const bool answers = egbb_probe(board(), score);
        const int v = ab(-VALUE_MATE, VALUE_MATE, 3, c.height, NODE_PV);
        TtHit hit;
        if (c.probed) {
            ASSERT_TRUE(answers);
            EXPECT_EQ(v, score_from_tt(score, c.height));
            EXPECT_EQ(nodes(), 1u);
            EXPECT_FALSE(tt_probe(board().key, hit));  // a bitbase answer is not stored
        } else {
            // More than one node shows that the search went on below this one.
            EXPECT_GT(nodes(), 1u);
        }
    }
}

}  // namespace
