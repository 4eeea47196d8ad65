// The "eval" tester command end to end: one line per term, the phase and
// the draw multipliers, and a final line that is the engine's evaluation of
// the game board, consistent with the terms it lists.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/engine_process.h"

namespace {

constexpr double WAIT = 20.0;

struct EvalReport {
    std::vector<std::string> terms;
    int opening = 0, endgame = 0;  // the sums of the term lines
    int phase = -1, mul_white = -1, mul_black = -1;
    int final_score = 0;
    bool complete = false;
};

EvalReport eval_report(EngineProcess& e) {
    engine_send(e, "eval");
    std::vector<std::string> seen;
    std::string last;
    EvalReport r;
    if (!engine_wait_for(e, "Final evaluation: ", last, WAIT, &seen)) return r;
    std::smatch m;
    for (const std::string& line : seen) {
        if (std::regex_match(line, m, std::regex(R"(([a-z -]+?) +(-?\d+) +(-?\d+))"))) {
            r.terms.push_back(m[1]);
            r.opening += std::stoi(m[2]);
            r.endgame += std::stoi(m[3]);
        } else if (std::regex_match(line, m, std::regex(R"(phase: (\d+) .*)"))) {
            r.phase = std::stoi(m[1]);
        } else if (std::regex_match(line, m, std::regex(R"(draw multipliers: White (\d+), Black (\d+) .*)"))) {
            r.mul_white = std::stoi(m[1]);
            r.mul_black = std::stoi(m[2]);
        }
    }
    r.final_score = std::stoi(last.substr(std::string("Final evaluation: ").size()));
    r.complete = true;
    return r;
}

// What the engine's driver makes of the listed sums: blend, scale the side
// ahead, turn to the side to move.
int expected_score(const EvalReport& r, bool white_to_move) {
    int v = (r.opening * (256 - r.phase) + r.endgame * r.phase) / 256;
    v = v * (v > 0 ? r.mul_white : r.mul_black) / 16;
    return white_to_move ? v : -v;
}

TEST(EvalCommand, TermsPhaseMultipliersAndFinalLine) {
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2")));
    const std::vector<std::string> names = {"material",    "piece-square tables", "pawn structure", "patterns",
                                            "pieces",      "king safety",         "passed pawns",   "tempo"};

    engine_send(e, "position startpos");
    EvalReport start = eval_report(e);
    ASSERT_TRUE(start.complete);
    EXPECT_EQ(start.terms, names);
    EXPECT_EQ(start.opening, 20) << "every term but the tempo is 0";
    EXPECT_EQ(start.endgame, 10);
    EXPECT_EQ(start.phase, 0);
    EXPECT_EQ(start.mul_white, 16);
    EXPECT_EQ(start.mul_black, 16);
    EXPECT_EQ(start.final_score, 20);

    const struct {
        const char* position;
        bool white_to_move;
    } cases[] = {
        {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", true},
        {"position startpos moves e2e4 d7d5 e4d5 d8d5 b1c3", false},
        {"position fen 8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 b - - 0 40", false},
        {"position fen 1k6/8/8/P7/8/8/8/2B1K3 w - - 0 1", true},  // the wrong bishop: scaled to 0
        {"position fen 2b1k3/8/8/8/PP6/8/8/2B1K3 w - - 0 1", true},  // opposite bishops: halved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        engine_send(e, c.position);
        EvalReport r = eval_report(e);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.terms, names);
        EXPECT_EQ(r.final_score, expected_score(r, c.white_to_move));
    }

    // Heavy weights put the score without the costly terms past any window:
    // the final line must still be the full evaluation, not that shortcut.
    engine_send(e, "setoption name Material value 400");
    engine_send(e, "setoption name Passed Pawns value 400");
    engine_send(e, "setoption name King Safety value 0");
    engine_send(e, "position fen Q6Q/R1Q5/4RnRK/6QQ/1n3Q1Q/1k2n1Q1/pppppppp/8 w - - 0 1");
    EvalReport heavy = eval_report(e);
    ASSERT_TRUE(heavy.complete);
    EXPECT_EQ(heavy.final_score, expected_score(heavy, true));
    EXPECT_LT(heavy.final_score, 29744) << "not the clamped shortcut";

    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, 10), 0);
    engine_stop(e);
}

TEST(EvalCommand, IgnoredWhileASearchRuns) {
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2")));
    engine_send(e, "position startpos");
    engine_send(e, "go infinite");
    engine_send(e, "eval");
    engine_send(e, "isready");
    std::string line;
    std::vector<std::string> seen;
    ASSERT_TRUE(engine_wait_for(e, "readyok", line, WAIT, &seen));
    engine_send(e, "stop");
    ASSERT_TRUE(engine_wait_for(e, "bestmove", line, WAIT, &seen));
    for (const std::string& s : seen) EXPECT_EQ(s.rfind("Final evaluation", 0), std::string::npos) << s;
    // Once idle the command works again.
    engine_send(e, "eval");
    EXPECT_TRUE(engine_wait_for(e, "Final evaluation: 20", line, WAIT));
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, 10), 0);
    engine_stop(e);
}

}  // namespace
