// Search state shared between the driver, the recursive searches, the
// reporting and the parallel threads.
#pragma once

#include <atomic>

#include "board/board.h"
#include "board/movegen.h"
#include "uci/util.h"

constexpr int NODE_PV = 0;
constexpr int NODE_CUT = 1;
constexpr int NODE_ALL = -1;
constexpr int MAX_PV_LINES = 10;
constexpr int MAX_HEIGHT = 256;
constexpr int MAX_ITERATION = 63;
constexpr int CHECK_INTERVAL = 10000;

struct SearchLimits {
    std::atomic<bool> until_stopped;  // cleared by "ponderhit" while the search runs
    bool depth_capped;
    int depth_cap;
    int extra_pv_lines;
    bool time_capped;
    double soft_limit;
    double hard_limit;
};

struct SearchParams {
    bool null_use, null_eval_gate;
    int null_reduction;
    bool verify_use, verify_endgame_only;
    int verify_reduction;
    bool reduction_use;
    int history_threshold;
    bool futility_use;
    int futility_margin, futility_margin_ext;
    bool delta_use;
    int delta_margin;
    int qs_check_plies;
};

struct PvLine {
    int move;
    int value;
    int bound;
    int depth;
    Move pv[MAX_HEIGHT];
};

struct alignas(64) SearchThread {
    // control
    bool may_stop;
    std::atomic<bool> stop;
    std::atomic<bool> done;
    int check_countdown;
    int check_interval;
    double last_info_time;
    // position
    Board board;
    // statistics
    Timer timer;
    int seldepth, depth, pv_index;
    uint64_t nodes;
    double elapsed, nps, cpu_load;
    // root state
    MoveList root_list;
    int root_depth, root_move, root_move_index, root_move_count;
    int prev_value;
    bool value_drop, prev_value_drop, best_changed, easy_move, limit_reached;
    // results
    PvLine pv_store[MAX_PV_LINES];
    // move ordering
    uint16_t killers[MAX_HEIGHT][2];
    uint16_t history_score[768];
    uint16_t history_hits[768];
    uint16_t history_tries[768];
    // search parameters, copied from the options at the start of each search
    SearchParams params;
};

extern SearchLimits search_limits;
extern SearchThread search_threads[MAX_THREADS];
extern Board game_board;       // the board the position command sets
extern MoveList root_moves;    // the legal root moves of the current search

void search_reset();
void search_run();
void search_iterate(int thread);
void root_list_order(MoveList& list, Board& b, int thread);
int search_root(MoveList& list, Board& b, int depth, int search_type, int thread);
void search_refresh_stats(int thread);
void search_poll(int thread);  // may abort the thread's search
void search_params_load(SearchParams& p);

int search_alpha_beta(Board& b, int alpha, int beta, int depth, int height, Move* pv, int node_kind,
                      bool capture_extended, int thread);
int search_verify(Board& b, int alpha, int beta, int depth, int height, Move* pv, Move tt_move, Move& best_move,
                  int thread);
int search_quiescence(Board& b, int alpha, int beta, int depth, int height, Move* pv, int qs_check_limit,
                      int thread);
bool move_is_passed_pawn_push(Move m, const Board& b);
