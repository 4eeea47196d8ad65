// Shared set-up of the move-ordering tests: static tables, a board from a FEN,
// thread 0's ordering tables cleared, and helpers that drain a picker.
#pragma once

#include <gtest/gtest.h>

#include "support/engine_setup.h"

#include <string>
#include <vector>

#include "board/attack.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/search.h"

inline void ordering_test_tables_once() { test_tables_once(); }

struct Picked {
    Move move;
    int history_rate;
};

// Mailbox square of a name such as "e4".
inline Square sq(const char* name) { return square_at(file_from_letter(name[0]), row_from_digit(name[1])); }

inline std::string move_text(Move m) {
    char buf[8];
    if (!move_format(m, buf, sizeof buf)) return "?";
    return buf;
}

inline std::vector<std::string> texts_of(const std::vector<Picked>& picked) {
    std::vector<std::string> out;
    for (const Picked& p : picked) out.push_back(move_text(p.move));
    return out;
}

inline std::vector<std::string> texts_of(const MoveList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count; i++) out.push_back(move_text(list.moves[i]));
    return out;
}

class OrderingTest : public ::testing::Test {
  protected:
    static constexpr int T = 0;  // the thread whose tables the tests use
    Board board;
    CheckerSet checkers;

    void SetUp() override {
        ordering_test_tables_once();
        ordering_clear(search_threads[T]);
    }

    void set_fen(const std::string& fen) {
        board_from_fen(board, fen.c_str());
        checkers_compute(board, checkers);
    }

    Move mv(const char* text) {
        Move m = move_parse(text, board);
        EXPECT_NE(m, MOVE_NONE) << text;
        return m;
    }

    // Every move the main picker returns at a node, with its history rate.
    std::vector<Picked> drain(Move tt_move = MOVE_NONE, int height = 0) {
        MovePicker p;
        picker_init(p, board, checkers, 5, height, tt_move, search_threads[T]);
        return drain_picker(p);
    }

    std::vector<Picked> drain_qs(const StageCode* sequence) {
        MovePicker p;
        picker_init_qs(p, board, checkers, sequence);
        return drain_picker(p);
    }

    std::vector<Picked> drain_picker(MovePicker& p) {
        std::vector<Picked> out;
        uint64_t key = board.key;
        for (Move m; (m = picker_next(p)) != MOVE_NONE;) {
            int rate = picker_history_rate(p, m);
            out.push_back({m, rate});
            // The test without a division agrees with the rate at its edge.
            EXPECT_FALSE(picker_history_rate_below(p, m, rate)) << move_text(m);
            EXPECT_TRUE(picker_history_rate_below(p, m, rate + 1)) << move_text(m);
            if (out.size() > 300) break;  // a picker that never ends
        }
        EXPECT_EQ(picker_next(p), MOVE_NONE) << "a finished picker must stay finished";
        EXPECT_EQ(board.key, key) << "the picker must leave the board as it found it";
        return out;
    }

    std::vector<std::string> legal_texts() {
        MoveList legal;
        movegen_legal(legal, board);
        return texts_of(legal);
    }
};
