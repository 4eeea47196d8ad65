// End to end through a built program: the time budget seen from outside, the
// holding and pending states of infinite and ponder searches, quit during a
// search, and the search facts a GUI relies on (legal moves, mate scores).
#include <gtest/gtest.h>

#include <regex>

#include "board/board.h"
#include "support/driver_support.h"
#include "support/engine_session.h"
#include "support/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a test waits for a line before it takes the engine for hung: the
// timed checks below bound the time itself, by the build (see timing.h).
constexpr double WAIT = 60.0;
const char* const KINGS_ONLY = "k7/8/8/8/8/8/8/7K w - - 0 1";  // every iteration is over at once
const char* const ONE_REPLY = "k7/8/8/8/8/8/1r6/K7 w - - 0 1";  // Kxb2 is the only move
const char* const TWO_REPLIES = "k7/8/8/8/8/8/8/K6r w - - 0 1";  // Ka2 or Kb2
const char* const MIDDLEGAME = "r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12";

bool has_bestmove(const std::vector<std::string>& lines) { return count_prefix(lines, "bestmove") > 0; }

}  // namespace

TEST(ProtocolTime, MovetimeUsesTheSecondAndNoMore) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    double poll = s.poll_seconds();
    s.position(MIDDLEGAME);
    auto start = Clock::now();
    s.send("go movetime 1000");
    std::vector<std::string> lines;
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    double took = seconds_since(start);
    EXPECT_GE(took, 0.95);
    // One poll interval of thread 0 to notice, one of a helper to stop.
    EXPECT_LE(took, allowance(1.0 + 2 * poll + 0.15));
    expect_lines_legal(s.fen, lines);
}

TEST(ProtocolTime, EmptyOrExhaustedClockAnswersAtOnce) {
    for (const char* go : {"go wtime 100 btime 100", "go wtime -100 btime -100", "go wtime 1500 btime 1500 winc 0"}) {
        SCOPED_TRACE(go);
        EngineSession s;
        ASSERT_TRUE(s.start());
        double poll = s.poll_seconds();
        s.send(std::string("position startpos"));
        s.fen = START_FEN;
        auto start = Clock::now();
        s.send(go);
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        // The first line of depth 1 is always finished; then a poll of
        // thread 0 and one of each helper.
        EXPECT_LE(seconds_since(start), allowance(0.2 + 3 * poll + 0.1));
        expect_lines_legal(s.fen, lines);
    }
}

TEST(ProtocolHold, InfiniteAnswersOnlyAfterStop) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    double poll = s.poll_seconds();
    s.position(MIDDLEGAME);
    s.send("go infinite");
    std::vector<std::string> lines = s.collect(0.4);
    EXPECT_FALSE(has_bestmove(lines));

    // isready is answered at the next poll while the search goes on.
    auto asked = Clock::now();
    s.send("isready");
    std::string line;
    std::vector<std::string> seen;
    ASSERT_TRUE(s.wait_for("readyok", line, WAIT, &seen));
    EXPECT_LE(seconds_since(asked), allowance(poll + 0.15));
    EXPECT_FALSE(has_bestmove(seen));
    lines.insert(lines.end(), seen.begin(), seen.end());

    s.send("stop");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    s.send("isready");
    seen.clear();
    ASSERT_TRUE(s.wait_for("readyok", line, WAIT, &seen));
    lines.insert(lines.end(), seen.begin(), seen.end());
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    expect_lines_legal(s.fen, lines);
}

TEST(ProtocolHold, PonderEndedByItselfWaitsForPonderhitOrStop) {
    for (const char* release : {"ponderhit", "stop"}) {
        SCOPED_TRACE(release);
        EngineSession s;
        ASSERT_TRUE(s.start());
        s.position(KINGS_ONLY);
        s.send("go ponder");
        // The search runs through every depth and ends by itself.
        std::vector<std::string> lines;
        std::string line;
        ASSERT_TRUE(s.wait_for("info depth 63 seldepth", line, WAIT, &lines));
        std::vector<std::string> after = s.collect(0.3);
        lines.insert(lines.end(), after.begin(), after.end());
        EXPECT_FALSE(has_bestmove(lines));
        auto sent = Clock::now();
        s.send(release);
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        EXPECT_LE(seconds_since(sent), allowance(0.2)) << "written by the interpreter, no search runs";
        expect_lines_legal(s.fen, lines);
    }
}

TEST(ProtocolHold, PositionWhileBestmoveIsPendingIsDropped) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    s.position(KINGS_ONLY);
    s.send("go infinite");
    std::vector<std::string> lines;
    std::string line;
    ASSERT_TRUE(s.wait_for("info depth 63 seldepth", line, WAIT, &lines));  // over by itself: pending
    s.send("position fen k7/8/8/8/8/8/8/K7 w - - 0 1");
    s.send("go depth 3");  // dropped as well
    s.send("stop");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    s.send("go depth 3");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_EQ(count_prefix(lines, "bestmove"), 2);
    // Both answers are king moves from h1, in the position set before.
    expect_lines_legal(KINGS_ONLY, lines);
}

TEST(ProtocolHold, PonderhitContinuesUnderTheLimitsOfTheGo) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    double poll = s.poll_seconds();
    s.position(MIDDLEGAME);
    auto start = Clock::now();
    s.send("go ponder movetime 1200");
    std::vector<std::string> lines = s.collect(0.4);
    EXPECT_FALSE(has_bestmove(lines));
    s.send("ponderhit");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    double took = seconds_since(start);
    EXPECT_GE(took, 1.1) << "the search went on after ponderhit";
    EXPECT_LE(took, allowance(1.2 + 2 * poll + 0.15)) << "its time counts from the go command";
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    expect_lines_legal(s.fen, lines);

    // A ponder search ignores its limits until the ponderhit: well past the
    // hard limit it still searches, and the ponderhit then ends it at once.
    s.send("go ponder movetime 200");
    lines = s.collect(0.7);
    EXPECT_FALSE(has_bestmove(lines));
    auto sent = Clock::now();
    s.send("ponderhit");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_LE(seconds_since(sent), allowance(2 * poll + 0.15));

    // The same with a clock and a tester's "Move Overhead": its hard limit
    // (0.51 s here) dates from the go, so a ponderhit after it costs the
    // clock no more than a poll or two.
    s.send("setoption name Move Overhead value 30");
    s.send("go ponder wtime 800 btime 800 winc 10 binc 10");
    lines = s.collect(0.7);
    EXPECT_FALSE(has_bestmove(lines));
    sent = Clock::now();
    s.send("ponderhit");
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_LE(seconds_since(sent), allowance(2 * poll + 0.15));
}

TEST(ProtocolQuit, QuitDuringSearchExitsAtOnceWithoutBestmove) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    double poll = s.poll_seconds();
    s.position(MIDDLEGAME);
    s.send("go infinite");
    std::vector<std::string> lines = s.collect(0.3);
    s.send("quit");
    // Read at thread 0's next poll; the exit does not wait for the helpers.
    EXPECT_EQ(engine_wait_exit(s.process, allowance(poll + 1.0)), 0);
    std::string line;
    while (engine_read_line(s.process, line, 0.5)) lines.push_back(line);
    EXPECT_FALSE(has_bestmove(lines));
}

TEST(ProtocolSearch, SingleLegalMoveEndsAfterDepthFour) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    s.position(ONE_REPLY);
    s.send("go ");
    std::vector<std::string> lines;
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_TRUE(starts_with(lines.back(), "bestmove a1b2")) << lines.back();
    EXPECT_EQ(count_prefix(lines, "info depth 4"), 2) << "start and iteration line of depth 4";
    EXPECT_EQ(count_prefix(lines, "info depth 5"), 0);
}

TEST(ProtocolSearch, MultiPvIsCutToTheLegalMoves) {
    EngineSession s;
    ASSERT_TRUE(s.start());
    s.send("setoption name MultiPV value 3");
    s.position(TWO_REPLIES);
    s.send("go depth 4");
    std::vector<std::string> lines;
    ASSERT_TRUE(s.until_bestmove(lines, WAIT));
    EXPECT_GT(count_prefix(lines, "info multipv 1 depth 4 "), 0);
    EXPECT_GT(count_prefix(lines, "info multipv 2 depth 4 "), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(count_prefix(lines, "info multipv 3 "), 0);
    // The two lines of the last iteration start with the two different moves.
    std::string first, second;
    for (const std::string& l : lines) {
        if (starts_with(l, "info multipv 1 depth 4 ")) first = pv_words(l).at(0);
        if (starts_with(l, "info multipv 2 depth 4 ")) second = pv_words(l).at(0);
    }
    EXPECT_NE(first, second);
    expect_lines_legal(s.fen, lines);
}

// No legal move at the root: GUIs show the score of the position from an
// info line before the protocol's null move, mated or stalemated.
TEST(ProtocolSearch, NoLegalMoveAnswersItsScoreAndTheNullMove) {
    const struct {
        const char* fen;
        const char* score;
    } cases[] = {
        {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "info depth 0 score mate 0"},  // back-rank mate
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", "info depth 0 score cp 0"},       // stalemate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        EngineSession s;
        ASSERT_TRUE(s.start());
        s.position(c.fen);
        s.send("go depth 5");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "bestmove 0000");
        EXPECT_EQ(lines[lines.size() - 2], c.score);
        EXPECT_EQ(count_prefix(lines, "info depth"), 1);
    }
}

// In Chess960 mode every castle a GUI sees is the king taking its own rook:
// read so in searchmoves, written so in the pv, bestmove and ponder, and in
// the root lines of perft.
TEST(ProtocolSearch, Chess960CastlingIsTheKingTakingItsRook) {
    const char* const fen = "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w HAha - 0 1";
    EngineSession s;
    ASSERT_TRUE(s.start());
    s.send("setoption name UCI_Chess960 value true");
    for (const char* castle : {"b1a1", "b1h1"}) {
        SCOPED_TRACE(castle);
        s.position(fen);
        s.send(std::string("go depth 4 searchmoves ") + castle);
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        EXPECT_TRUE(starts_with(lines.back(), std::string("bestmove ") + castle)) << lines.back();
        expect_lines_legal(fen, lines, true);
    }
    s.send("perft 1");
    std::string line;
    std::vector<std::string> seen;
    ASSERT_TRUE(s.wait_for("Nodes searched: ", line, WAIT, &seen));
    EXPECT_EQ(line, "Nodes searched: 24");
    EXPECT_EQ(count_prefix(seen, "b1a1: 1"), 1) << ::testing::PrintToString(seen);
    EXPECT_EQ(count_prefix(seen, "b1h1: 1"), 1) << ::testing::PrintToString(seen);
    EXPECT_EQ(count_prefix(seen, "b1g1: "), 0) << ::testing::PrintToString(seen);
}

TEST(ProtocolSearch, MatesAreShownInMoves) {
    const struct {
        const char* fen;
        const char* score;
        int pv_length;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "score mate 1 ", 1},
        {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", "score mate 2 ", 3},
        {"8/8/7k/R7/8/8/8/1R4K1 w - - 0 1", "score mate 3 ", 5},
        {"7k/R7/8/8/8/8/8/1R4K1 b - - 0 1", "score mate -1 ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        EngineSession s;
        ASSERT_TRUE(s.start());
        s.position(c.fen);
        s.send("go depth 9");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        std::string last;
        for (const std::string& l : lines)
            if (starts_with(l, "info multipv 1 ")) last = l;
        EXPECT_NE(last.find(c.score), std::string::npos) << last;
        EXPECT_EQ(static_cast<int>(pv_words(last).size()), c.pv_length) << last;
        expect_lines_legal(s.fen, lines);
    }
}

TEST(ProtocolSearch, EveryPrintedMoveIsLegal) {
    const char* const fens[] = {
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",  // en passant
        "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1",  // castling both ways
        "rnbqk1nr/pppp1ppp/8/4P3/1b6/8/PPP1PPPP/RNBQKBNR w KQkq - 1 3",  // in check
        "8/P7/8/8/7k/8/p7/6K1 w - - 0 1",  // promotions
        "8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 b - - 0 40",
    };
    EngineSession s;
    ASSERT_TRUE(s.start());
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        s.position(fen);
        s.send("go movetime 250");
        std::vector<std::string> lines;
        ASSERT_TRUE(s.until_bestmove(lines, WAIT));
        expect_lines_legal(fen, lines);
    }
}

TEST(ProtocolReport, LineFormatsAndTheQuietFirstSecond) {
    const std::regex formats[] = {
        std::regex(R"(info depth \d+)"),
        std::regex(R"(info depth \d+ seldepth \d+ time \d+ nodes \d+ nps \d+)"),
        std::regex(R"(info currmove [a-h][1-8][a-h][1-8][nbrq]? currmovenumber \d+)"),
        std::regex(R"(info multipv 1 depth \d+ seldepth \d+ score (cp|mate) -?\d+( lowerbound| upperbound)? )"
                   R"(time \d+ nodes \d+ pv [a-h1-8nbrq ]+[1-8nbrq])"),
        std::regex(R"(info time \d+ nodes \d+ nps \d+ cpuload \d+)"),
        std::regex(R"(info hashfull \d+)"),
        std::regex(R"(bestmove [a-h][1-8][a-h][1-8][nbrq]?( ponder [a-h][1-8][a-h][1-8][nbrq]?)?)"),
    };
    EngineSession s;
    ASSERT_TRUE(s.start());
    s.position(MIDDLEGAME);
    auto start = Clock::now();
    s.send("go movetime 2600");
    std::vector<std::string> lines;
    std::vector<double> at;
    std::string line;
    while (engine_read_line(s.process, line, WAIT)) {
        lines.push_back(line);
        at.push_back(seconds_since(start));
        if (starts_with(line, "bestmove")) break;
    }
    ASSERT_TRUE(has_bestmove(lines));
    std::vector<double> periodic;
    int currmoves = 0;
    long long last_nodes = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& l = lines[i];
        bool known = false;
        for (const std::regex& f : formats) known = known || std::regex_match(l, f);
        EXPECT_TRUE(known) << l;
        bool final_lines = i + 3 >= lines.size();  // final statistics, hashfull, bestmove
        if (starts_with(l, "info currmove")) {
            currmoves++;
            EXPECT_GE(at[i], 0.95) << l;
        }
        if (!final_lines && l.find("cpuload") != std::string::npos) {
            EXPECT_GE(at[i], 0.95) << l;
            // The engine's own clock: a loaded machine may deliver one line
            // late and the next on time, so arrival gaps prove nothing.
            long long t;
            ASSERT_TRUE(info_field(l, "time", t)) << l;
            periodic.push_back(t / 1000.0);
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(starts_with(lines[i + 1], "info hashfull ")) << lines[i + 1];
        }
        long long n;
        if (starts_with(l, "info hashfull ") && info_field(l, "hashfull", n)) {
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 1000);
        }
        // Every node count is the whole search's so far: it never goes down.
        if (info_field(l, "nodes", n)) {
            EXPECT_GE(n, last_nodes) << l;
            last_nodes = n;
        }
    }
    EXPECT_GT(currmoves, 0);
    ASSERT_GE(periodic.size(), 1u);
    for (size_t i = 1; i < periodic.size(); i++) EXPECT_GE(periodic[i] - periodic[i - 1], 0.9);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 3], formats[4])) << lines[lines.size() - 3];
    EXPECT_TRUE(starts_with(lines[lines.size() - 2], "info hashfull ")) << lines[lines.size() - 2];
    expect_lines_legal(s.fen, lines);
}
