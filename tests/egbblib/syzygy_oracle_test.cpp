// The library's Syzygy answers against Debian's fathom: random positions of
// every 3- and 4-man table and of KNNvKP, the one table here with wins the
// 50-move rule spoils and losses it saves. For each the score (a win, a draw
// under the rule, a loss) and the root moves kept, which must all be among
// the moves fathom gives the root's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bitbase/egbb.h"
#include "board/legal.h"
#include "egbb_score.h"
#include "fixture.h"
#include "oracle.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

constexpr int SAMPLES_PER_TABLE = 40;
constexpr int KNNVKP_SAMPLES = 700;

struct Tally {
    int compared = 0, mismatches = 0;
    std::map<std::string, int> verdicts;
};

int expected_score(const std::string& wdl) {
    if (wdl == "Win") return EGBB_WIN_LONGEST;
    if (wdl == "Loss") return -EGBB_WIN_LONGEST;
    return 0;  // a draw, also one the 50-move rule makes of a win or a loss
}

// The moves of fathom's that keep the root's result.
const std::vector<std::string>& keeping(const OracleVerdict& v) {
    if (v.wdl == "Win") return v.winning;
    if (v.wdl == "Loss") return v.losing;
    return v.drawing;
}

void compare(const std::string& folders, const std::string& fen, Tally& t) {
    OracleVerdict v;
    if (!oracle_verdict(folders, fen, v)) return;  // illegal, or beyond the tables copied
    t.compared++;
    t.verdicts[v.wdl]++;
    Board b;
    board_from_fen(b, fen.c_str());
    int score = EGBB_NO_ANSWER;
    const bool answered = egbb_probe(b, score);
    bool right = answered && score == expected_score(v.wdl);
    MoveList list;
    movegen_legal(list, b);
    // A mate or a stalemate has no moves to rank.
    const bool movable = list.count > 0;
    const bool ranked = movable && egbb_root_moves(b, list);
    right = right && ranked == movable;
    const std::vector<std::string>& allowed = keeping(v);
    std::string kept;
    for (int i = 0; ranked && i < list.count; i++) {
        const Move m = list.moves[i];
        kept.append(" ").append(oracle_move_text(m));
        right = right && std::any_of(allowed.begin(), allowed.end(),
                                     [&](const std::string& text) { return oracle_names(text, b, m); });
    }
    if (right) return;
    t.mismatches++;
    ADD_FAILURE() << fen << ": fathom " << v.wdl << ", score " << (answered ? std::to_string(score) : "none")
                  << ", root moves kept:" << (ranked ? kept : " none");
}

std::vector<std::string> table_materials(const fs::path& dir) {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".rtbw") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SyzygyOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        test_tables_once();
        ASSERT_STRNE(FATHOM_PROGRAM, "") << "Debian's fathom is not installed (apt-get install fathom)";
        dir = d.with_library();
        ASSERT_TRUE(binding_load(dir, 16L << 20, syzygy_dir().string() + ":" + (syzygy_dir() / "five").string()));
    }
    TempDir d;
    std::string dir;
    const std::string folders = syzygy_dir().string() + ":" + (syzygy_dir() / "five").string();
};

}  // namespace

TEST_F(SyzygyOracle, EveryThreeAndFourManTableAgrees) {
    const std::vector<std::string> materials = table_materials(syzygy_dir());
    ASSERT_EQ(materials.size(), 35u);
    std::mt19937 rng(2026);
    for (const std::string& material : materials) {
        SCOPED_TRACE(material);
        Tally t;
        for (int i = 0; i < SAMPLES_PER_TABLE; i++) compare(folders, oracle_random_fen(material, rng), t);
        // Most random placements are legal: a table the oracle hardly ever
        // answers would hide a fault behind skipped positions.
        EXPECT_GE(t.compared, SAMPLES_PER_TABLE / 2);
        EXPECT_EQ(t.mismatches, 0);
    }
}

TEST_F(SyzygyOracle, CursedWinsAndBlessedLossesOfKnnvkpAreDraws) {
    std::mt19937 rng(50);
    Tally t;
    for (int i = 0; i < KNNVKP_SAMPLES; i++) compare(folders, oracle_random_fen("KNNvKP", rng), t);
    EXPECT_EQ(t.mismatches, 0);
    // Each kind of result met often enough to count.
    for (const char* wdl : {"Win", "CursedWin", "Draw", "BlessedLoss", "Loss"}) EXPECT_GE(t.verdicts[wdl], 10) << wdl;
}
