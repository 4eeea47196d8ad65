// The limited strength. A rating becomes a node budget (how far the player
// calculates), a spread (how often a move the calculation found slightly
// worse is played, as players of that rating do) and a margin (how much
// worse a move may be before it is never played: weaker moves stay
// plausible, no piece is given away by the choice; what the player's short
// calculation misses is another matter). The anchors were measured against
// Stockfish 15.1 limited to the same rating (see README), and the plan in
// between is interpolated: the budget on a logarithmic scale, the rest
// linearly. A limited search runs on thread 0 alone, so its strength does
// not depend on how many threads the program has; and since a budget of
// nodes, not of time, sets it, the strength is the same at every time
// control that leaves room for the budget, which every control a person
// plays does.
#include "search/strength.h"

#include <algorithm>
#include <cmath>

#include "base/timer.h"
#include "base/util.h"
#include "platform/platform.h"
#include "search/report.h"

StrengthSettings strength_settings = {false, 1500};
StrengthRun strength_run;

namespace {

struct Anchor {
    int elo;
    double nodes;
    int lines, spread, margin;
};

// Near the top the candidate lines give way to depth: a strong player
// weighs fewer moves, and each line costs a share of the budget.
constexpr Anchor ANCHORS[] = {
    {STRENGTH_ELO_MIN, 2500, STRENGTH_LINES, 48, 165},
    {1400, 5000, STRENGTH_LINES, 40, 140},
    {1700, 30000, STRENGTH_LINES, 30, 120},
    {2000, 300000, 2, 6, 40},
    {STRENGTH_ELO_MAX, 1200000, 1, 3, 20},
};
constexpr int ANCHOR_COUNT = sizeof ANCHORS / sizeof ANCHORS[0];

// A player thinks for a share of the time the clock allows: from about half
// the normal budget to nearly all of it, drawn anew for every move; a
// forced move takes a quarter of that.
constexpr double THINK_SHARE_LOW = 0.5;
constexpr double THINK_SHARE_HIGH = 0.95;
constexpr double FORCED_MOVE_SHARE = 0.25;
// How often the idle thinking looks at the input: "stop" and "isready" are
// answered within this.
constexpr int LINGER_POLL_MS = 2;

double random_unit() { return random_draw() / 32768.0; }

double interpolate(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

StrengthPlan strength_plan(int elo) {
    elo = std::clamp(elo, STRENGTH_ELO_MIN, STRENGTH_ELO_MAX);
    int k = 1;
    while (k < ANCHOR_COUNT - 1 && ANCHORS[k].elo < elo) k++;
    const Anchor& lo = ANCHORS[k - 1];
    const Anchor& hi = ANCHORS[k];
    double t = static_cast<double>(elo - lo.elo) / (hi.elo - lo.elo);
    StrengthPlan p;
    p.nodes = static_cast<uint64_t>(std::exp(interpolate(std::log(lo.nodes), std::log(hi.nodes), t)));
    p.spread = static_cast<int>(std::lround(interpolate(lo.spread, hi.spread, t)));
    p.margin = static_cast<int>(std::lround(interpolate(lo.margin, hi.margin, t)));
    p.lines = static_cast<int>(std::lround(interpolate(lo.lines, hi.lines, t)));
    return p;
}

// The clock's limits give way to the thinking time: the soft limit's early
// stops would cut the budget short on a busy machine or at a fast control,
// and make the strength depend on them.
void strength_begin(SearchLimits& limits, int root_count) {
    strength_run.active = false;
    strength_run.line_count = 0;
    strength_run.played = strength_run.ponder = MOVE_NONE;
    if (!strength_settings.limited) return;
    StrengthRun& r = strength_run;
    r.active = true;
    r.start = now_real();
    r.plan = strength_plan(strength_settings.elo);
    double share = interpolate(THINK_SHARE_LOW, THINK_SHARE_HIGH, random_unit());
    r.timed = limits.time_capped;
    r.think = strength_think_time(limits, share, root_count);
    limits.time_capped = false;
    // A "go nodes" smaller than the budget still holds.
    if (!limits.node_capped || limits.node_cap > r.plan.nodes) {
        limits.node_capped = true;
        limits.node_cap = r.plan.nodes;
    }
    limits.extra_pv_lines = std::max(limits.extra_pv_lines, r.plan.lines - 1);
}

bool strength_active() { return strength_run.active; }

// A ponder search has no time of its own until the ponderhit.
bool strength_search_over() {
    const StrengthRun& r = strength_run;
    if (!r.active) return false;
    if (report_nodes_total() >= search_limits.node_cap) return true;
    return r.timed && !search_limits.until_stopped.load(std::memory_order_relaxed) && now_real() - r.start >= r.think;
}

// More lines asked for by "MultiPV" are shown, but not played.
void strength_note_iteration(const SearchThread& th) {
    if (!strength_run.active) return;
    int count = std::clamp(std::min(search_limits.extra_pv_lines + 1, strength_run.plan.lines), 0, MAX_PV_LINES);
    std::copy(th.pv_store, th.pv_store + count, strength_run.lines);
    strength_run.line_count = count;
}

int strength_pick_line(const PvLine* lines, int count, const StrengthPlan& plan, double draw) {
    int best = -1;
    for (int i = 0; i < count; i++)
        if (lines[i].move != MOVE_NONE && (best < 0 || lines[i].value > lines[best].value)) best = i;
    if (best < 0 || plan.spread <= 0) return best;
    double weight[MAX_PV_LINES] = {};
    double sum = 0.0;
    for (int i = 0; i < count; i++) {
        int gap = lines[best].value - lines[i].value;
        if (lines[i].move == MOVE_NONE || gap > plan.margin) continue;
        weight[i] = std::exp(-static_cast<double>(gap) / plan.spread);
        sum += weight[i];
    }
    double x = draw * sum;
    for (int i = 0; i < count; i++) {
        if (weight[i] <= 0.0) continue;
        if (x < weight[i]) return i;
        x -= weight[i];
    }
    return best;  // rounding left the draw past the last weight
}

// Without a complete iteration (a budget spent inside depth 1) there is no
// choice to make, and the search's own move is played.
void strength_choose() {
    StrengthRun& r = strength_run;
    if (!r.active || r.line_count == 0) return;
    int i = strength_pick_line(r.lines, r.line_count, r.plan, random_unit());
    if (i < 0) return;
    r.played = static_cast<Move>(r.lines[i].move);
    r.ponder = r.lines[i].pv[0] == r.lines[i].move ? r.lines[i].pv[1] : MOVE_NONE;
    report_play_instead(r.played, r.ponder);
}

// Never past the hard limit, which already keeps a reserve on the clock.
double strength_think_time(const SearchLimits& limits, double share, int root_count) {
    if (!limits.time_capped) return 0.0;
    if (root_count <= 1) share *= FORCED_MOVE_SHARE;
    return std::min(limits.hard_limit, share * limits.soft_limit);
}

// An "infinite" or "ponder" search that is over keeps its bestmove back
// until "stop" or "ponderhit" as any other does; a ponderhit that comes
// before the thinking time is up leaves the rest of it to wait here.
void strength_linger() {
    if (!strength_run.active || root_moves.count == 0) return;
    SearchThread& th = search_threads[0];
    for (;;) {
        if (th.stop.load(std::memory_order_relaxed)) return;
        double left = strength_run.think - (now_real() - strength_run.start);
        if (left <= 0.0) return;
        report_periodic(th);
        if (search_switches.poll_input && search_input_hook != nullptr) search_input_hook();
        platform_sleep_ms(std::clamp(static_cast<int>(left * 1000.0), 1, LINGER_POLL_MS));
    }
}
