// The time budget is an even share of the usable clock over the moves to go,
// each of them counting its increment; the hard limit allows a move half of
// that total, never more than the usable clock.
#include "search/time_control.h"

#include <algorithm>

void time_limits_fixed(double movetime, SearchLimits& limits) {
    limits.time_capped = true;
    limits.soft_limit = MOVETIME_SOFT_FACTOR * movetime;
    limits.hard_limit = movetime;
}

void time_limits_from_clock(double time, double inc, int movestogo, double overhead, bool ponder,
                            SearchLimits& limits) {
    int mtg = movestogo >= 1 && movestogo <= TIME_MOVES_TO_GO ? movestogo : TIME_MOVES_TO_GO;
    inc = std::max(inc, 0.0);
    double usable = std::max(TIME_USABLE_SHARE * time - overhead, 0.0);
    double total = usable + (mtg - 1) * inc;
    double share = (ponder ? TIME_PONDER_FACTOR : 1.0) * (total / mtg);
    limits.time_capped = true;
    limits.soft_limit = std::min(share, usable);
    limits.hard_limit = std::min(std::max(TIME_HARD_SHARE * total, limits.soft_limit), usable);
}

// The soft limit ends the search unless the last iteration saw the value
// drop; an easy move or a settled best move ends it sooner.
bool time_ends_after_line(const SearchThread& th) {
    const SearchLimits& l = search_limits;
    if (!l.time_capped) return false;
    if (th.elapsed >= l.soft_limit && !th.prev_value_drop) return true;
    if (th.elapsed >= TIME_EASY_MOVE_SHARE * l.soft_limit && th.easy_move) return true;
    return th.elapsed >= TIME_SETTLED_SHARE * l.soft_limit && !th.prev_value_drop && !th.best_changed;
}

// The hard limit always cuts; the soft limit cuts an iteration midway only
// while its first root move is searched and no value drop is seen.
bool time_ends_at_poll(const SearchThread& th) {
    const SearchLimits& l = search_limits;
    if (!l.time_capped) return false;
    if (th.elapsed >= l.hard_limit) return true;
    return th.elapsed >= l.soft_limit && !th.value_drop && !th.prev_value_drop && th.root_move_index == 0;
}

bool time_allows_helpers(const SearchLimits& l) {
    return !l.time_capped || l.until_stopped.load() || l.hard_limit >= HELPER_MIN_HARD_LIMIT;
}
