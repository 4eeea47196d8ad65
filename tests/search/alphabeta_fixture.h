// Direct calls into the tree search on search thread 0, with the engine's
// tables set up as the one-time set-up does it.
#pragma once

#include <gtest/gtest.h>

#include "support/engine_setup.h"

#include <cstring>
#include <string>

#include "board/attack.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "search/history.h"
#include "search/picker.h"
#include "search/search.h"
#include "search/tt.h"

inline void tree_setup_engine_once() { test_engine_once(); }

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_setup_engine_once();
        tt_clear();
        ordering_clear(thread());
        eval_caches_wipe(thread().eval, EVAL_CACHE_MATERIAL | EVAL_CACHE_PAWNS);
        SearchThread& st = search_threads[0];
        st.nodes = 0;
        st.seldepth = 0;
        st.depth = 8;
        // The periodic check of thread 0 reads standard input: keep it away.
        st.check_countdown = 1 << 30;
        st.check_interval = 1 << 30;
        st.params = search_settings.params;
    }

    static SearchThread& thread() { return search_threads[0]; }
    static Board& board() { return search_threads[0].board; }
    static SearchParams& params() { return search_threads[0].params; }
    static uint64_t nodes() { return search_threads[0].nodes; }
    static void reset_nodes() { search_threads[0].nodes = 0; }

    static void set(const char* fen) { board_from_fen(board(), fen); }
    static Move mv(const char* text) { return move_parse(text, board()); }
    // Plays a move for good (the undo record is not kept).
    static void play(const char* text) {
        UndoRecord u;
        move_make(board(), mv(text), u);
    }

    static int ab(int alpha, int beta, int depth, int height, int kind, Move* pv = nullptr,
                  bool capture_extended = false) {
        Move local[MAX_HEIGHT];
        return search_alpha_beta(board(), alpha, beta, depth, height, pv ? pv : local, kind, capture_extended,
                                 thread());
    }
    static int qs(int alpha, int beta, int height, int check_plies, Move* pv = nullptr) {
        Move local[MAX_HEIGHT];
        return search_quiescence(board(), alpha, beta, height, pv ? pv : local, check_plies, thread());
    }

    // Iterative deepening with the full window at height 0, as the root
    // search would feed the table; returns the value of the last iteration.
    static int deepen(int depth, Move* pv = nullptr) {
        int v = 0;
        for (int d = 1; d <= depth; d++) {
            thread().depth = d;
            v = ab(-VALUE_MATE, VALUE_MATE, d, 0, NODE_PV, pv);
        }
        return v;
    }

    // Depth of the table entry of the position after `move`, -1000 if none:
    // every searched node stores at its own depth, so this shows the depth a
    // child was searched to.
    static int child_depth(const char* move) {
        static Board copy;
        copy = board();
        UndoRecord u;
        move_make(copy, move_parse(move, copy), u);
        TtHit hit;
        return tt_probe(copy.key, hit) ? hit.depth : -1000;
    }

    static std::string text(Move m) {
        char buf[16];
        move_format(m, buf, sizeof buf);
        return buf;
    }
};

// True when the side to move mates within `moves` moves against every
// defence: a plain full-width search, independent of the engine's search.
inline bool tree_forced_mate(Board& b, int moves) {
    MoveList list;
    movegen_legal(list, b);
    for (int i = 0; i < list.count; i++) {
        UndoRecord u;
        move_make(b, list.moves[i], u);
        bool mates = board_is_checkmate(b);
        if (!mates && moves > 1) {
            MoveList replies;
            movegen_legal(replies, b);
            mates = replies.count > 0;
            for (int j = 0; mates && j < replies.count; j++) {
                UndoRecord r;
                move_make(b, replies.moves[j], r);
                mates = tree_forced_mate(b, moves - 1);
                move_unmake(b, replies.moves[j], r);
            }
        }
        move_unmake(b, list.moves[i], u);
        if (mates) return true;
    }
    return false;
}
