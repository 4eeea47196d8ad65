// Long random move sequences from every position of the perft suite: after
// each make the board must equal a fresh set-up of the same squares, each
// make/unmake pair must restore the board field by field, and unwinding the
// whole sequence must give back the starting board.
#include <random>
#include <string>
#include <vector>

#include "board/board_test_util.h"
#include "support/epd.h"

namespace {

constexpr int PLIES_PER_POSITION = 80;

struct Step {
    bool null_move;
    Move move;
    UndoRecord undo;
    NullUndoRecord null_undo;
};

bool en_passant_usable(const Board& b) {
    Square ep = b.en_passant_square;
    if (ep == 0) return true;
    Square pawn = ep - pawn_step[b.turn];
    return b.square[ep] == EMPTY && b.square[pawn] == pawn_of[b.turn ^ 1] &&
           (b.square[pawn - 1] == pawn_of[b.turn] || b.square[pawn + 1] == pawn_of[b.turn]);
}

// Captures and promotions are rarer than quiet moves but are where list
// shifting happens, so they get picked half of the time when present.
Move pick_move(const std::vector<Move>& legal, const Board& b, std::mt19937& rng) {
    std::vector<Move> tactical;
    for (Move m : legal)
        if (move_is_tactical(m, b) || move_is_castle(m)) tactical.push_back(m);
    const std::vector<Move>& pool = (!tactical.empty() && rng() % 2 == 0) ? tactical : legal;
    return pool[rng() % pool.size()];
}

TEST(MakeUnmakeRandom, SequencesOverThePerftSuite) {
    board_test_init();
    std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_GT(suite.size(), 100u);
    Board& b = board_slot(0);
    Board& original = board_slot(1);
    Board& before = board_slot(2);
    std::mt19937 rng(20240611);
    int kinds_seen[4] = {0, 0, 0, 0};
    int captures = 0, nulls = 0;

    for (const EpdPosition& pos : suite) {
        board_from_fen(b, pos.fen.c_str());
        board_clone(original, b);
        std::vector<Step> steps;
        std::string path = pos.fen + " :";
        for (int ply = 0; ply < PLIES_PER_POSITION; ply++) {
            Step s{};
            bool in_check = test_attacked(b, board_king(b, b.turn), b.turn ^ 1);
            board_clone(before, b);
            if (!in_check && rng() % 12 == 0) {
                s.null_move = true;
                path += " null";
                move_make_null(b, s.null_undo);
                ASSERT_EQ(board_diff_fresh(b), "") << path;
                move_unmake_null(b, s.null_undo);
                ASSERT_EQ(board_diff(b, before), "") << path;
                move_make_null(b, s.null_undo);
                nulls++;
            } else {
                std::vector<Move> legal = test_legal_moves(b);
                if (legal.empty()) break;
                s.move = pick_move(legal, b, rng);
                path += ' ';
                path += board_move_text(s.move);
                kinds_seen[move_kind(s.move)]++;
                captures += move_is_capture(s.move, b);
                move_make(b, s.move, s.undo);
                ASSERT_EQ(board_diff_fresh(b), "") << path;
                ASSERT_TRUE(en_passant_usable(b)) << path;
                ASSERT_EQ(b.history_size, before.history_size + 1) << path;
                ASSERT_EQ(b.history[before.history_size], before.key) << path;
                move_unmake(b, s.move, s.undo);
                ASSERT_EQ(board_diff(b, before), "") << path;
                move_make(b, s.move, s.undo);
            }
            steps.push_back(s);
        }
        while (!steps.empty()) {
            Step& s = steps.back();
            if (s.null_move)
                move_unmake_null(b, s.null_undo);
            else
                move_unmake(b, s.move, s.undo);
            steps.pop_back();
        }
        ASSERT_EQ(board_diff(b, original), "") << path;
    }
    // The sequences really exercised every kind of move.
    EXPECT_GT(kinds_seen[MOVE_CASTLE], 10);
    EXPECT_GT(kinds_seen[MOVE_PROMOTION], 10);
    EXPECT_GT(kinds_seen[MOVE_EN_PASSANT], 3);
    EXPECT_GT(captures, 1000);
    EXPECT_GT(nulls, 100);
}

}  // namespace
