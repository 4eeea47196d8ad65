// Pieces shared by the main search and the quiescence search: node
// bookkeeping, the reversible-play draw tests and principal-variation copies.
#pragma once

#include "board/board.h"
#include "board/legal.h"
#include "search/search.h"
#include "search/stop.h"

// Counts the node and runs the periodic check when the thread's countdown
// expires; search_poll may leave the whole recursion of this thread.
inline void tree_count_node(SearchThread& st, int height) {
    search_count_node(st);
    st.check_countdown--;
    if (st.seldepth < height) st.seldepth = height;
    if (st.check_countdown <= 0) {
        st.check_countdown += st.check_interval;
        search_poll(st);
    }
}

// The fifty-move rule: after 100 reversible plies the game is drawn, unless
// the move that completed them delivered mate.
inline bool tree_is_fifty_draw(Board& b) {
    if (b.fifty_count > 100) return true;
    return b.fifty_count == 100 && !board_is_checkmate(b);
}

// Mate-distance pruning: no line from here can beat being mated two plies on
// (or right now, when the side to move is mated), nor do better than mating
// one ply on. Narrows the window; true when it closed, with the value in v.
inline bool tree_mate_distance_cut(Board& b, int height, int& alpha, int& beta, int& v) {
    v = height + 2 - VALUE_MATE;
    if (v > alpha) {
        if (board_is_checkmate(b)) v = height - VALUE_MATE;
        if (v > alpha) {
            alpha = v;
            if (v >= beta) return true;
        }
    }
    v = VALUE_MATE - (height + 1);
    if (v < beta) {
        beta = v;
        if (v <= alpha) return true;
    }
    return false;
}

// pv := m followed by the child's line.
inline void tree_pv_extend(Move* pv, Move m, const Move* child) {
    pv[0] = m;
    int i = 0;
    while (child[i] != MOVE_NONE && i < MAX_HEIGHT - 2) {
        pv[i + 1] = child[i];
        i++;
    }
    pv[i + 1] = MOVE_NONE;
}

inline void tree_pv_copy(Move* pv, const Move* src) {
    int i = 0;
    while (src[i] != MOVE_NONE && i < MAX_HEIGHT - 1) {
        pv[i] = src[i];
        i++;
    }
    pv[i] = MOVE_NONE;
}
