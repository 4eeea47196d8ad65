// The limited strength a person sets to spar against ("UCI_LimitStrength",
// "UCI_Elo"): a search of a node budget that shrinks with the rating, on
// thread 0 alone, a choice among its best few lines that strays further
// from the best the lower the rating, and a thinking time that looks like a
// player's. Switched off, nothing here touches a search.
#pragma once

#include <cstdint>

#include "search/search.h"

// The rating scale, that of the CCRL 40/4 list: from a club player up to
// what the whole engine reaches at a fast control.
constexpr int STRENGTH_ELO_MIN = 1350;
constexpr int STRENGTH_ELO_MAX = 2150;
// Candidate lines of a limited search at most: the moves a player weighs.
constexpr int STRENGTH_LINES = 4;

// Filled by the interpreter from the two options while no search runs.
struct StrengthSettings {
    bool limited;
    int elo;
};
extern StrengthSettings strength_settings;

// What a rating means for one move.
struct StrengthPlan {
    uint64_t nodes;  // the search's node budget
    int lines;       // candidate lines searched
    int spread;      // centipawns: a line this far below the best is played 1/e as often
    int margin;      // centipawns: a line further below the best is never played
};
StrengthPlan strength_plan(int elo);

// The limited side of the current search.
struct StrengthRun {
    bool active;
    StrengthPlan plan;
    double start;  // wall clock at the start of the search
    bool timed;    // the move has a clock, and so a thinking time
    double think;  // seconds: the search's time, and the least time the move takes
    int line_count;      // the lines of the last complete iteration
    PvLine lines[MAX_PV_LINES];
    Move played, ponder;  // the move chosen, or MOVE_NONE: the search's own
};
extern StrengthRun strength_run;

// At the start of search_run, once the root moves and the lines the GUI
// asked for are known: with the limit on, caps the nodes, widens the search
// to the candidate lines and turns the clock's limits into a thinking time.
void strength_begin(SearchLimits& limits, int root_count);
bool strength_active();
// A limited search ends when its budget is spent or its thinking time is
// up. The budget holds even while "infinite" or "ponder" keeps the search
// going: what a player of the rating sees does not grow while waiting.
bool strength_search_over();
// Thread 0 after each complete iteration: its lines are the candidates.
void strength_note_iteration(const SearchThread& th);
// After the search: the move to play among the candidates, handed to the
// report for the bestmove line.
void strength_choose();
// After the search or a book move: thinks on (idle, answering every
// command) until the player's time for the move has passed or "stop"
// arrives.
void strength_linger();
// The line played among `count` lines for a draw in [0, 1): the best when
// the plan has no spread, else by weight e^(-gap / spread) within the margin.
int strength_pick_line(const PvLine* lines, int count, const StrengthPlan& plan, double draw);
// The least thinking time of a move with these limits (seconds, 0 = none).
double strength_think_time(const SearchLimits& limits, double share, int root_count);
