// Search state shared between the driver, the recursive searches, the
// reporting and the parallel threads.
#pragma once

#include <atomic>

#include "base/timer.h"
#include "board/board.h"
#include "board/movegen.h"
#include "eval/eval.h"

// The thread records are sized for this many threads in every build.
constexpr int MAX_THREADS = 16;

constexpr int NODE_PV = 0;
constexpr int NODE_CUT = 1;
constexpr int NODE_ALL = -1;
constexpr int MAX_PV_LINES = 10;
constexpr int MAX_HEIGHT = 256;
// The deepest height searched: there the evaluation stands in for the
// search, so a line with its terminator always fits MAX_HEIGHT.
constexpr int HEIGHT_LIMIT = MAX_HEIGHT - 1;
constexpr int MAX_ITERATION = 63;
constexpr int CHECK_INTERVAL = 10000;
// A history success rate of 100 %: the unit of the rates the move picker
// computes and of `history_threshold`, which must agree.
constexpr int HISTORY_SCALE = 16384;
// One history entry per moving piece (PieceIndex) and target square.
constexpr int HISTORY_SLOTS = PIECE_INDEX_COUNT * 64;

struct SearchLimits {
    std::atomic<bool> until_stopped;  // cleared by "ponderhit" while the search runs
    bool depth_capped;
    int depth_cap;
    int extra_pv_lines;
    bool time_capped;
    double soft_limit;
    double hard_limit;
    bool node_capped;  // "go nodes": the whole search's nodes, summed over the threads
    uint64_t node_cap;
    // "searchmoves": the only root moves to search; none means every legal move
    int search_move_count;
    Move search_moves[MOVELIST_CAPACITY];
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

// The option-derived settings of the search, filled by the interpreter while
// no search runs; every thread copies `params` at the start of its search.
struct SearchSettings {
    SearchParams params;
    int multi_pv;   // principal variations shown, 1..MAX_PV_LINES
    bool own_book;  // ask the opening book before searching
};

struct PvLine {
    int move;
    int value;
    int bound;
    int depth;
    Move pv[MAX_HEIGHT];
};

// line := the root move m followed by the child's line, cut so that the
// terminator always fits.
void pv_line_store(PvLine& line, Move m, const Move* child, int value, int bound, int depth);

// Thrown by search_poll to leave a thread's recursion at once; caught only in
// search_iterate. The frames it crosses own nothing that needs cleaning up.
struct SearchAbort {};

// The part of a search thread that starts every search afresh: search_reset
// assigns a new one whole, so a field added here cannot be left stale.
struct SearchRun {
    bool may_stop = false;
    int check_countdown = CHECK_INTERVAL;
    int check_interval = CHECK_INTERVAL;
    double last_info_time = 0.0;
    // statistics
    Timer timer = {0.0, 0.0, false};
    int seldepth = 0, depth = 0, pv_index = 0;
    uint64_t nodes = 0;
    double elapsed = 0.0, nps = 0.0, cpu_load = 0.0;
    // root state and the stop decision (search/stop.cpp)
    int root_depth = 0, root_move = 0, root_move_index = 0, root_move_count = 0;
    int prev_value = 0;
    bool value_drop = false, prev_value_drop = false, best_changed = false, easy_move = false,
         limit_reached = false;
    // results: every line empty, not only the current one, so that a search
    // storing nothing (no legal move) cannot leave an earlier multi-PV line
    // to be played as its bestmove
    PvLine pv_store[MAX_PV_LINES] = {};
};

// Each thread counts its own nodes while the reporters of the others add them
// up, so the count is written and read as a relaxed atomic: a plain load and
// store on common hardware, no locked instruction per node.
inline void search_count_node(SearchRun& st) {
    std::atomic_ref<uint64_t>(st.nodes).store(st.nodes + 1, std::memory_order_relaxed);
}
inline uint64_t search_node_count(SearchRun& st) {
    return std::atomic_ref<uint64_t>(st.nodes).load(std::memory_order_relaxed);
}

// Everything one search thread owns: its board and root list, its move
// ordering, its evaluation caches, its counters and results. The search
// passes the record down, so no part of it is found by a thread number;
// the records themselves are search_threads below.
struct alignas(64) SearchThread : SearchRun {
    // control: stop and done are the only fields another thread touches while
    // this one searches, so they sit alone on a cache line and the owner's
    // per-node counters never share a line with them
    alignas(64) std::atomic<bool> stop;
    std::atomic<bool> done;
    // position
    alignas(64) Board board;
    MoveList root_list;
    // move ordering
    uint16_t killers[MAX_HEIGHT][2];
    uint16_t history_score[HISTORY_SLOTS];
    uint16_t history_hits[HISTORY_SLOTS];
    uint16_t history_tries[HISTORY_SLOTS];
    // search parameters, copied from search_settings at the start of each search
    SearchParams params;
    // the pawn, material and score caches (allocated by search_allocate_tables)
    EvalCaches eval;
};

// Switches for searches that no GUI drives (the bench, in-process tests): the
// default is everything on.
struct SearchSwitches {
    bool use_helpers;  // wake the helper threads (when they exist)
    bool use_book;     // ask the opening book first
    bool poll_input;   // thread 0 reads waiting command lines while searching
    bool write_info;   // write the info lines of the search
    bool use_multipv;  // search as many lines as "MultiPV" asks (else one)
};

// N, the program's search threads: the records that own evaluation caches
// and, past the first, a helper thread each. Set once at start-up.
extern int search_threads_built;
// The threads that take part in the next search: the first
// search_thread_count records (1..N); the other helpers stay parked. Set by
// the interpreter from "Threads" while no search runs, and the one number
// every loop over a search's threads reads.
extern int search_thread_count;

extern SearchSettings search_settings;
extern SearchSwitches search_switches;
extern SearchLimits search_limits;
extern SearchThread search_threads[MAX_THREADS];
// Thread 0, the main thread: it runs the deepening of every line, applies
// the stop rules and writes the output of the search.
inline bool search_is_main(const SearchThread& th) { return &th == &search_threads[0]; }
extern Board root_board;       // the position of the current search, copied by search_run
extern MoveList root_moves;    // the legal root moves of the current search
// Thread 0 calls this at every poll to execute the command lines waiting on
// input (installed by the interpreter, the one caller above the search).
extern void (*search_input_hook)();
// The opening book's move for the root, or MOVE_NONE; asked before a search
// with "OwnBook" on, unless analysing or pondering. Installed by the
// interpreter, as the book sits above the search.
extern Move (*search_book_hook)(Board& b);

// The evaluation caches of every thread the program has; part of the
// one-time set-up.
void search_allocate_tables();
// Installs new evaluation settings; every thread's cached entries that a
// changed setting has made stale are wiped.
void search_set_eval_settings(const EvalSettings& next);
// Asks every thread to stop ("stop"): the main thread ends the search at its
// next chance, the helpers at their next poll.
void search_stop_threads();
void search_reset();
// Searches `root` with the current limits; the result is in the threads' lines.
void search_run(const Board& root);
void search_iterate(SearchThread& th);
void root_list_order(MoveList& list, Board& b, SearchThread& th);
// How search_root treats the moves after the first. ROOT_EXACT_VALUES (depth
// 1) never raises alpha, so every move is searched with the full window and
// the list holds its exact value, which the easy-move rule compares;
// ROOT_PVS raises alpha and tries the later moves with a null window first.
enum RootSearch { ROOT_PVS, ROOT_EXACT_VALUES };
int search_root(MoveList& list, Board& b, int depth, RootSearch mode, SearchThread& th);
// Depth of the reply to root move m (list_count: size of the root list);
// sets capture_extended when a capture earned the extension.
int search_root_reply_depth(Board& b, Move m, int list_count, int depth, bool& capture_extended);
// The one extension rule of the tree, the root and the verification search:
// the depth of the child after m, decided on the position before m is made,
// at a node of `kind` that has a single legal reply or not, reached by a
// capture the rule extended or not. Sets child_capture_extended for the PV
// capture extension, which may not be taken twice in a row.
int search_child_depth(Move m, Board& b, int depth, int kind, bool single_reply, bool capture_extended,
                       bool& child_capture_extended);
void search_refresh_stats(SearchThread& th);
// The statistics of every thread that took part, as the final report reads them.
void search_refresh_all_stats();
// Seconds since the current search started: the one clock of every info
// line, readable from any search thread (thread 0's, started before the
// helpers are woken).
double search_elapsed();

int search_alpha_beta(Board& b, int alpha, int beta, int depth, int height, Move* pv, int node_kind,
                      bool capture_extended, SearchThread& th);
int search_verify(Board& b, int alpha, int beta, int depth, int height, Move* pv, Move tt_move, Move& best_move,
                  SearchThread& th);
// check_plies: how many plies, this one included, may still try quiet checks
// (zero or less: captures only); it runs down by one a ply.
int search_quiescence(Board& b, int alpha, int beta, int height, Move* pv, int check_plies, SearchThread& th);
bool move_is_passed_pawn_push(Move m, const Board& b);
// A capture of a piece (not a pawn) while one piece in all, or two against
// one, stands besides the kings: an extension rule of the root and PV nodes.
bool move_takes_last_pieces(Move m, const Board& b);
