// Time control, all in one place: the budget a search takes from the clock
// of a "go" command, and the rules by which time ends a running search.
// Every time is in seconds.
#pragma once

#include "search/search.h"

// The share of the clock the budget reckons with before the overhead.
constexpr double TIME_USABLE_SHARE = 0.95;
// The moves the clock is shared over when the GUI names no count, or a
// larger one: the budget always looks this far ahead at most.
constexpr int TIME_MOVES_TO_GO = 30;
// The hard limit: up to half of the total time the budget sees, which the
// search takes only while its best move is in question.
constexpr double TIME_HARD_SHARE = 0.5;
// Pondering gains the opponent's thinking time: each move may spend a
// quarter more.
constexpr double TIME_PONDER_FACTOR = 1.25;
// With a fixed time per move the soft limit lies far beyond the hard one, so
// the search uses the whole move time.
constexpr double MOVETIME_SOFT_FACTOR = 5.0;
// Shares of the soft limit after which a finished line ends the search: an
// easy move early, a best move that neither dropped nor changed later.
constexpr double TIME_EASY_MOVE_SHARE = 0.2;
constexpr double TIME_SETTLED_SHARE = 0.6;
// A search whose hard limit is shorter runs on thread 0 alone: waking the
// helpers and waiting for each to stop takes longer when they outnumber the
// cores, and they would not finish an iteration that matters.
constexpr double HELPER_MIN_HARD_LIMIT = 0.02;

// The limits of a fixed time per move.
void time_limits_fixed(double movetime, SearchLimits& limits);
// The limits from the own clock: `time` left, `inc` per move (negative:
// none), `movestogo` as the GUI sent it (outside 1..TIME_MOVES_TO_GO: the
// default count), `overhead` kept back from the clock for the delays the
// engine cannot see; `ponder` when the budget allows for pondering. Neither
// limit ever exceeds TIME_USABLE_SHARE × time − overhead, the usable clock.
void time_limits_from_clock(double time, double inc, int movestogo, double overhead, bool ponder,
                            SearchLimits& limits);

// After a finished line of thread 0: time ends the search.
bool time_ends_after_line(const SearchThread& th);
// At a poll of thread 0: time ends the search midway.
bool time_ends_at_poll(const SearchThread& th);
// The helpers take part in a search with these limits.
bool time_allows_helpers(const SearchLimits& limits);
