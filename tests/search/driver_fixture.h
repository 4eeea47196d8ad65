// In-process searches through search_run on this test program's four search
// threads, with the helpers really running but without book, input polling
// or info output.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/legal.h"
#include "board/move.h"
#include "support/driver_support.h"
#include "search/search.h"
#include "search/tt.h"
#include "uci/options.h"
#include "uci/settings.h"

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver_engine_init();
        saved_ = search_switches;
        search_switches = SearchSwitches{true, false, false, false, true};
        tt_clear();
    }
    void TearDown() override {
        search_switches = saved_;
        set_option("MultiPV", "1");
    }

    // As setoption does: store, then recompute every option-derived setting.
    static void set_option(const char* name, const char* value) {
        option_store(name, value);
        uci_apply_options();
    }

    // Sets the game board, resets the search, lets `limits` set the limits,
    // runs the search and refreshes every thread's statistics, as parse_go does.
    static void run(const std::string& fen, const std::function<void(SearchLimits&)>& limits = nullptr) {
        board_from_fen(root_board, fen.c_str());
        search_reset();
        if (limits) limits(search_limits);
        search_run(root_board);
        search_refresh_all_stats();
    }
    static void depth_cap(SearchLimits& l, int d) {
        l.depth_capped = true;
        l.depth_cap = d;
    }
    // The thread whose line 0 gives the bestmove: deepest, then best, then lowest index.
    static int chosen_thread() {
        int chosen = 0;
        for (int t = 1; t < search_thread_count; t++) {
            const PvLine& a = search_threads[t].pv_store[0];
            const PvLine& b = search_threads[chosen].pv_store[0];
            if (a.depth > b.depth || (a.depth == b.depth && a.value > b.value)) chosen = t;
        }
        return chosen;
    }
    // The line's moves as text, checked against the move generator move by move.
    static void expect_line_legal(const std::string& fen, const PvLine& line) {
        std::vector<std::string> moves;
        for (int i = 0; line.pv[i] != MOVE_NONE; i++) {
            char text[8];
            move_format(line.pv[i], text, sizeof text);
            moves.push_back(text);
        }
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(line.pv[0], line.move);
        std::string why;
        EXPECT_TRUE(moves_are_legal(fen, moves, why)) << why << " fen " << fen;
    }

private:
    SearchSwitches saved_;
};
