// The go command: its keywords, the time budget, and the search it runs.
#pragma once

#include <cstdint>

struct SearchLimits;

// The values of one go command; times in seconds, -1 where a keyword is absent.
struct GoCommand {
    double wtime, btime, winc, binc, movetime;
    int movestogo, depth, mate;
    int64_t nodes;  // read and not used
    bool infinite, ponder;
};

// The options that enter the limits (go_read_settings, settings.h).
struct GoSettings {
    int search_depth;  // "Search Depth": plies, 0 = none
    int search_time;   // "Search Time": seconds, 0 = none
    bool ponder;       // "Ponder": the budget allows for pondering
};

// Reads the keywords; a keyword missing its argument is fatal.
void go_read_command(const char* line, GoCommand& cmd);
// Sets the depth and time fields of `limits` for the side `turn` to move;
// fields without a limit are left as they are (search_reset clears them).
void go_set_limits(const GoCommand& cmd, const GoSettings& settings, int turn, SearchLimits& limits);

// Reads a "go" command, runs the search and writes or holds the bestmove.
void parse_go(const char* line);
