// The go command: its keywords, the time budget, and the search it runs.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/movegen.h"
#include "uci/settings.h"

struct SearchLimits;

// The values of one go command; times in seconds, -1 where a keyword is absent.
struct GoCommand {
    double wtime, btime, winc, binc, movetime;
    int movestogo, depth, mate;
    int64_t nodes;  // 0 or less: no node limit
    bool infinite, ponder;
    // the moves after "searchmoves" that read as moves of the position
    // (legality is settled against the root list)
    int searchmove_count;
    Move searchmoves[MOVELIST_CAPACITY];
};

// Reads the keywords, the moves after "searchmoves" as moves of `b`. A
// limit keyword without its number is reported on an info string line and
// read as absent.
void go_read_command(const char* line, const Board& b, GoCommand& cmd);
// Sets the depth, time, node and root-move fields of `limits` for the side
// `turn` to move; fields without a limit are left as they are (search_reset
// clears them).
void go_set_limits(const GoCommand& cmd, const GoSettings& settings, int turn, SearchLimits& limits);

// Reads a "go" command, runs the search and writes or holds the bestmove.
void parse_go(const char* line);
