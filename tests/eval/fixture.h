// Shared set-up of the evaluation tests: static tables, option defaults with
// the piece-square and positional weights at zero (so expected scores are
// plain material arithmetic), and every search thread's caches allocated.
#pragma once

#include <gtest/gtest.h>

#include "support/engine_setup.h"

#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "eval/eval.h"
#include "search/search.h"
#include "uci/options.h"
#include "uci/settings.h"

inline void eval_test_tables_once() { test_tables_once(); }

// A search thread's caches: thread 0's unless another is named, as the eval
// command uses thread 0's.
inline EvalCaches& caches(int thread = 0) { return search_threads[thread].eval; }

// Every weight that scales a positional term goes to 0; material, tempo, the
// draw multipliers and the blend are what remains.
inline void eval_test_options() {
    options_load_defaults();
    option_store("OwnBook", "false");
    option_store("Piece Square Activity", "0");
    option_store("King Safety", "0");
    option_store("Pawn Structure", "0");
    option_store("Piece Activity", "0");
    option_store("Passed Pawns", "0");
}

class EvalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eval_test_tables_once();
        eval_test_options();
        uci_apply_options();
        search_allocate_tables();
    }
    void set_option(const char* name, const char* value) {
        option_store(name, value);
        uci_apply_options();
    }
};

// Every term at its normal weight, for tests that look at the whole evaluation.
class FullEvalTest : public EvalTest {
  protected:
    void SetUp() override {
        EvalTest::SetUp();
        for (const char* name : {"Piece Square Activity", "King Safety", "Pawn Structure", "Piece Activity",
                                 "Passed Pawns"})
            option_store(name, "100");
        uci_apply_options();
    }
};

inline Board board_of(const std::string& fen, bool chess960 = false) {
    Board b;
    board_from_fen(b, fen.c_str(), chess960);
    return b;
}

// A legal position with kings on e1/e8, White's extra men on rank 3 from the
// a-file on and Black's on rank 6; letters as in "RP" (rook and pawn).
inline std::string fen_with(const std::string& white, const std::string& black, char turn = 'w') {
    auto rank = [](const std::string& men, bool lower) {
        std::string r;
        for (char c : men) r += lower ? static_cast<char>(c - 'A' + 'a') : c;
        if (r.size() < 8) r += static_cast<char>('0' + (8 - r.size()));
        return r;
    };
    return "4k3/8/" + rank(black, true) + "/8/8/" + rank(white, false) + "/8/4K3 " + turn + " - - 0 1";
}
