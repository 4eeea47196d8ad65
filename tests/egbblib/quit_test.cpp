// "quit" and the end of input in the middle of table searches on sixteen
// threads: the process ends with exit code 0 however far the helpers have got
// into a probe.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "support/engine_process.h"
#include "support/quit_rounds.h"

using namespace egbblib;

namespace {

// King and rook against king: nearly every node of the search is probed.
const char* const KRK = "8/8/8/8/8/3k4/8/K1R5 w - - 0 1";

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int ROUNDS = 8;
#else
constexpr int ROUNDS = 24;
#endif

}  // namespace

TEST(EgbbQuit, QuitAndEndOfInputDuringSixteenThreadTableSearchesExitWithZero) {
    TempDir d;
    const std::string dir = d.with_library("egbb");
    d.add_tables(4, "egbb/gtb4");
    for (const QuitRound& r : quit_mid_search(engine_program_path("brenk16"), d.root.string(), dir, KRK, ROUNDS)) {
        EXPECT_TRUE(r.loaded) << quit_round_text(r);
        EXPECT_EQ(r.exit_code, 0) << quit_round_text(r);
    }
}
