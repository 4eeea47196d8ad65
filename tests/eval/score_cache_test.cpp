// The cache of whole evaluations answers every window exactly as a fresh
// evaluation does: over many positions (enough that positions share slots),
// windows on both sides of the lazy margin, visited twice in different
// orders so that entries holding only the rough score meet windows needing
// the full one, and across changes of the settings the scores depend on.
#include <algorithm>
#include <random>
#include <vector>

#include "fixture.h"

#include "board/move.h"
#include "board/legal.h"
#include "board/movegen.h"
#include "mirror.h"
#include "support/epd.h"

namespace {

// Offsets of the window's lower bound from the full score: around the
// default margin of 200 either way, and far out.
const int WINDOW_OFFSETS[] = {-900, -400, -201, -200, -199, -60, -1, 0, 1, 60, 199, 200, 201, 400, 900};
const int WINDOW_WIDTHS[] = {1, 40, 500};

class ScoreCacheTest : public FullEvalTest {
  protected:
    std::mt19937 rng{20261221};
    int mismatches = 0;

    std::vector<std::string> walk_positions() {
        std::vector<std::string> fens;
        static Board b;
        MoveList list;
        UndoRecord undo;
        for (const EpdPosition& p : epd_load_perft()) {
            for (int walk = 0; walk < 6; walk++) {
                board_from_fen(b, p.fen.c_str());
                for (int ply = 0; ply < 12; ply++) {
                    fens.push_back(fen_transformed(b, SAME));
                    movegen_legal(list, b);
                    if (list.count == 0) break;
                    move_make(b, list.moves[rng() % list.count], undo);
                }
            }
        }
        return fens;
    }

    void check_windows(const std::string& fen, int windows) {
        static Board b;
        board_from_fen(b, fen.c_str());
        int full = eval_full(b, caches());
        for (int i = 0; i < windows && mismatches < 10; i++) {
            int alpha = full + WINDOW_OFFSETS[rng() % std::size(WINDOW_OFFSETS)];
            int beta = alpha + WINDOW_WIDTHS[rng() % std::size(WINDOW_WIDTHS)];
            int cached = eval_position(b, alpha, beta, caches());
            int fresh = eval_position_uncached(b, alpha, beta, caches());
            if (cached == fresh) continue;
            mismatches++;
            ADD_FAILURE() << "window (" << alpha << ", " << beta << "): cached " << cached << ", fresh " << fresh
                          << " in " << fen;
        }
    }

    void check_all(std::vector<std::string>& fens) {
        for (int pass = 0; pass < 2; pass++) {
            for (const std::string& fen : fens) check_windows(fen, pass == 0 ? 1 : 3);
            std::shuffle(fens.begin(), fens.end(), rng);
        }
    }
};

TEST_F(ScoreCacheTest, EveryWindowAnsweredAsAFreshEvaluation) {
    std::vector<std::string> fens = walk_positions();
    ASSERT_GT(fens.size(), 2u * SCORE_CACHE_SIZE / 16) << "too few positions to share slots";
    check_all(fens);
}

// Each setting enters the score or the shortcut's decision; the entries made
// before it changed must not answer after.
TEST_F(ScoreCacheTest, SettingChangesLeaveNoStaleEntry) {
    std::vector<std::string> fens = walk_positions();
    fens.resize(400);
    const std::pair<const char*, const char*> changes[] = {
        {"Piece Activity", "300"}, {"King Safety", "20"},     {"Passed Pawns", "250"},
        {"Brenk Lazy Eval Margin", "40"}, {"Brenk Lazy Eval", "false"}, {"Brenk King Safety", "true"},
        {"Material", "150"}, {"Piece Square Activity", "50"},
    };
    for (const auto& [name, value] : changes) {
        SCOPED_TRACE(name);
        check_all(fens);
        set_option(name, value);
        check_all(fens);
    }
}

}  // namespace
