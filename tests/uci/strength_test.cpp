// End to end through a built program with the strength limited: every move
// takes a player's share of the clock and never more than the budget; the
// search stops at its node budget, also while analysing or pondering, and
// the waiting program still answers "isready", "stop", "ponderhit" and
// "quit" at once.
#include <gtest/gtest.h>

#include "search/strength.h"
#include "support/driver_support.h"
#include "support/engine_session.h"
#include "support/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double WAIT = 60.0;
const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";
constexpr int ELO = 1700;
// The waiting program looks at its input every few milliseconds.
constexpr double WAITING_ANSWER = 0.1;

bool has_bestmove(const std::vector<std::string>& lines) { return count_prefix(lines, "bestmove") > 0; }

long long final_nodes(const std::vector<std::string>& lines) {
    long long nodes = -1;
    for (const std::string& l : lines)
        if (starts_with(l, "info time ")) info_field(l, "nodes", nodes);
    return nodes;
}

// Thread 0 runs at most one check interval past the budget. A release
// build spends the whole budget within the least thinking time; a
// sanitized or debug one is too slow for that, and the move may come first.
void expect_within_budget(const std::vector<std::string>& lines) {
    const long long budget = static_cast<long long>(strength_plan(ELO).nodes);
    long long nodes = final_nodes(lines);
    if (timing_measured()) {
        EXPECT_GE(nodes, budget);
    }
    EXPECT_GT(nodes, 0);
    EXPECT_LE(nodes, budget + budget / 32 + 100);
}

struct LimitedSession : EngineSession {
    bool start_limited(const std::string& program = "brenk2") {
        if (!start(program)) return false;
        send("setoption name UCI_LimitStrength value true");
        send("setoption name UCI_Elo value " + std::to_string(ELO));
        position(MIDDLEGAME);
        return true;
    }
};

}  // namespace

// The least time is a share of the soft limit (half of it at least), a
// fixed time per move is used whole, and nothing runs past the hard limit.
TEST(StrengthTime, APlayersShareOfTheClockAndNeverMore) {
    const struct {
        const char* go;
        double least, most;  // seconds
    } cases[] = {
        {"go movetime 600", 0.6, 0.6},
        // soft limit 0.6 s of 18 s usable
        {"go wtime 20000 btime 20000", 0.3, 0.6},
        // soft limit 1.03 s: an even share of the usable 1.85 s and 29 increments
        {"go wtime 3000 btime 3000 winc 1000 binc 1000", 0.5, 1.03},
    };
    LimitedSession s;
    ASSERT_TRUE(s.start_limited());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.go);
        auto start = Clock::now();
        s.send(c.go);
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        double took = seconds_since(start);
        EXPECT_GE(took, c.least);
        EXPECT_LE(took, allowance(c.most + WAITING_ANSWER));
        expect_within_budget(lines);
        expect_lines_legal(s.fen, lines);
    }
}

TEST(StrengthWait, InfiniteStopsAtTheBudgetAndAnswersAtOnce) {
    LimitedSession s;
    ASSERT_TRUE(s.start_limited("brenk4"));
    s.send("go infinite");
    std::vector<std::string> lines = s.collect(0.5);
    EXPECT_FALSE(has_bestmove(lines));

    auto asked = Clock::now();
    s.send("isready");
    std::string line;
    ASSERT_TRUE(s.wait_for("readyok", line, WAIT, &lines));
    EXPECT_LE(seconds_since(asked), allowance(WAITING_ANSWER));
    EXPECT_FALSE(has_bestmove(lines));

    auto stopped = Clock::now();
    s.send("stop");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_LE(seconds_since(stopped), allowance(WAITING_ANSWER));
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    expect_within_budget(lines);
    expect_lines_legal(s.fen, lines);

    s.send("go infinite");
    lines = s.collect(0.3);
    s.send("quit");
    EXPECT_EQ(engine_wait_exit(s.process, allowance(WAITING_ANSWER + 1.0)), 0);
    while (engine_read_line(s.process, line, 0.5)) lines.push_back(line);
    EXPECT_FALSE(has_bestmove(lines));
}

// Pondering sees no more than the budget either; after the ponderhit the
// move takes the rest of its time, counted from the go.
TEST(StrengthWait, PonderhitThinksOnUnderTheClockOfTheGo) {
    LimitedSession s;
    ASSERT_TRUE(s.start_limited());
    auto start = Clock::now();
    s.send("go ponder wtime 20000 btime 20000");
    std::vector<std::string> lines = s.collect(0.1);
    EXPECT_FALSE(has_bestmove(lines));
    s.send("ponderhit");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    // the soft limit is 0.6 s, and at least half of it is used
    double took = seconds_since(start);
    EXPECT_GE(took, 0.3);
    EXPECT_LE(took, allowance(0.6 + WAITING_ANSWER));
    expect_within_budget(lines);
    expect_lines_legal(s.fen, lines);
}
