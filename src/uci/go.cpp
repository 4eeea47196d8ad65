// The go command. Limits are computed from the own clock only, by the
// search's time control (search/time_control.h).
#include "uci/go.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "base/util.h"
#include "board/move.h"
#include "search/report.h"
#include "search/search.h"
#include "search/time_control.h"
#include "uci/position.h"
#include "uci/settings.h"
#include "uci/state.h"

namespace {

constexpr int TOKEN_SIZE = 64;

const char* next_token(const char* p, char* token) { return text_next_word(p, token, TOKEN_SIZE); }

int64_t read_int64(const char* text) { return std::strtoll(text, nullptr, 10); }

// The number after a limit keyword. A GUI's line that lacks it ("go depth",
// "go wtime btime 1000") costs that limit only: the word that stands there
// instead is read again as a keyword, and the search runs without the limit.
bool argument(const char*& p, char* number) {
    const char* rest = next_token(p, number);
    if (rest == nullptr || !text_is_number(number)) {
        uci_send("info string parse_go(): missing argument");
        return false;
    }
    p = rest;
    return true;
}

// A word that is no move of the position is dropped; whether a move is legal
// is the root list's to say.
void search_move_add(GoCommand& cmd, Move m) {
    if (m != MOVE_NONE && cmd.searchmove_count < MOVELIST_CAPACITY) cmd.searchmoves[cmd.searchmove_count++] = m;
}

}  // namespace

void go_read_command(const char* line, const Board& b, GoCommand& cmd) {
    cmd = GoCommand{-1.0, -1.0, -1.0, -1.0, -1.0, -1, -1, -1, 0, false, false, 0, {}};
    char token[TOKEN_SIZE], arg[TOKEN_SIZE];
    bool listing_moves = false;  // after "searchmoves", until the next keyword
    const char* p = next_token(line, token);  // "go"
    while (p != nullptr && (p = next_token(p, token)) != nullptr) {
        double* seconds = text_equal(token, "wtime")      ? &cmd.wtime
                          : text_equal(token, "btime")    ? &cmd.btime
                          : text_equal(token, "winc")     ? &cmd.winc
                          : text_equal(token, "binc")     ? &cmd.binc
                          : text_equal(token, "movetime") ? &cmd.movetime
                                                          : nullptr;
        int* count = text_equal(token, "movestogo") ? &cmd.movestogo
                     : text_equal(token, "depth")   ? &cmd.depth
                     : text_equal(token, "mate")    ? &cmd.mate
                                                    : nullptr;
        bool keyword = true;
        if (seconds != nullptr) {
            if (argument(p, arg)) {
                *seconds = text_read_int(arg) / 1000.0;
                // A clock sent as negative has run out: treated as empty, so the
                // engine answers at once instead of searching without a limit.
                if ((seconds == &cmd.wtime || seconds == &cmd.btime) && *seconds < 0.0) *seconds = 0.0;
            }
        } else if (count != nullptr) {
            if (argument(p, arg)) *count = text_read_int(arg);
        } else if (text_equal(token, "nodes")) {
            if (argument(p, arg)) cmd.nodes = read_int64(arg);
        } else if (text_equal(token, "infinite")) {
            cmd.infinite = true;
        } else if (text_equal(token, "ponder")) {
            cmd.ponder = true;
        } else if (text_equal(token, "searchmoves")) {
            listing_moves = true;
            continue;
        } else {
            keyword = false;
        }
        if (keyword)
            listing_moves = false;
        else if (listing_moves)
            search_move_add(cmd, uci_read_move(token, b));
        // anything else is skipped
    }
}

void go_set_limits(const GoCommand& cmd, const GoSettings& settings, int turn, SearchLimits& limits) {
    int depth = settings.search_depth > 0 ? settings.search_depth : cmd.depth;
    if (depth >= 0) {
        limits.depth_capped = true;
        limits.depth_cap = depth;
    } else if (cmd.mate >= 0) {
        limits.depth_capped = true;
        // Widened first: a mate count near the int range would overflow.
        limits.depth_cap = static_cast<int>(std::min<int64_t>(2 * static_cast<int64_t>(cmd.mate) - 1, INT_MAX));
    }

    double time = turn == BLACK ? cmd.btime : cmd.wtime;
    double inc = turn == BLACK ? cmd.binc : cmd.winc;
    double movetime = settings.search_time > 0 ? settings.search_time : cmd.movetime;
    if (movetime >= 0.0)
        time_limits_fixed(movetime, limits);
    else if (time >= 0.0)
        time_limits_from_clock(time, inc, cmd.movestogo, settings.move_overhead / 1000.0, settings.ponder, limits);
    if (cmd.infinite || cmd.ponder) limits.until_stopped.store(true);
    if (cmd.nodes > 0) {
        limits.node_capped = true;
        limits.node_cap = static_cast<uint64_t>(cmd.nodes);
    }
    limits.search_move_count = cmd.searchmove_count;
    std::copy(cmd.searchmoves, cmd.searchmoves + cmd.searchmove_count, limits.search_moves);
}

void parse_go(const char* line) {
    GoCommand cmd;
    go_read_command(line, game_board, cmd);
    search_reset();
    go_set_limits(cmd, go_settings, game_board.turn, search_limits);

    uci_state.searching = true;
    uci_state.hold_bestmove = cmd.infinite || cmd.ponder;
    uci_state.bestmove_pending = false;
    search_run(game_board);
    search_refresh_all_stats();
    uci_state.searching = false;
    uci_state.bestmove_pending = uci_state.hold_bestmove;
    if (!uci_state.hold_bestmove) report_best_move();
}
