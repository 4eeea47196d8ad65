// The engine with the bitbase library and the installed 3-man tables, over
// UCI as a GUI drives it: draws known at once, wins converted against the
// tables' own best defence, and loads that fail or change while the engine
// is idle.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bitbase/egbb.h"
#include "board/attack.h"
#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"
#include "fixture.h"
#include "support/engine_process.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

constexpr double WAIT = 60.0;
const char* const NOT_LOADED = "EgbbProbe not Loaded!";
const char* const KPK_DRAW = "8/8/8/8/8/4k3/4P3/4K3 w - - 0 1";
// Won for White: mate in 41 plies with the best defence.
const char* const KPK_WIN = "8/8/8/3k4/8/8/2KP4/8 w - - 0 1";
constexpr int KPK_WIN_PLIES = 41;
// A KRK win, for searches that only need to see it won.
const char* const KRK_WIN = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";

// Everything the engine writes until "readyok".
std::vector<std::string> sync(EngineProcess& e) {
    bool answered = false;
    std::vector<std::string> seen = engine_sync(e, WAIT, &answered);
    EXPECT_TRUE(answered);
    return seen;
}

bool printed(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l == text) return true;
    return false;
}

// The engine started with tables in `dir` ("" for none), in a working
// directory without a c:/egbb/ of its own.
void start(EngineProcess& e, const TempDir& d, const std::string& dir) {
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), d.root.string()));
    sync(e);
    if (!dir.empty()) {
        engine_send(e, "setoption name Bitbases Path value " + dir);
        EXPECT_FALSE(printed(sync(e), NOT_LOADED));
    }
}

// The scores of the "info ... score cp N" lines and of mates ("mate N" as
// 30000 - N) of one search, in order.
std::vector<int> search_scores(EngineProcess& e, const std::string& fen, const std::string& go) {
    engine_send(e, "position fen " + fen);
    engine_send(e, go);
    std::vector<std::string> seen;
    std::string line;
    EXPECT_TRUE(engine_wait_for(e, "bestmove", line, WAIT, &seen));
    std::vector<int> scores;
    for (const std::string& l : seen) {
        size_t at = l.find(" score ");
        if (at == std::string::npos) continue;
        int v = 0;
        if (std::sscanf(l.c_str() + at, " score cp %d", &v) == 1)
            scores.push_back(v);
        else if (std::sscanf(l.c_str() + at, " score mate %d", &v) == 1)
            scores.push_back(v > 0 ? 30000 - v : -30000 - v);
    }
    return scores;
}

struct GameEnd {
    int plies;  // plies played
    bool mated;
    bool promoted;
};

// The engine's move in the game so far; MOVE_NONE (with a failure) when it
// gives none or an illegal one.
Move engine_move(EngineProcess& e, Board& b, const std::string& fen, const std::string& moves,
                 const std::string& go, std::string& text) {
    engine_send(e, "position fen " + fen + (moves.empty() ? "" : " moves" + moves));
    engine_send(e, go);
    std::string line;
    if (!engine_wait_for(e, "bestmove", line, WAIT)) {
        ADD_FAILURE() << "no bestmove after" << moves;
        return MOVE_NONE;
    }
    char word[16] = "";
    std::sscanf(line.c_str(), "bestmove %15s", word);
    text = word;
    const Move m = move_parse(word, b);
    MoveList legal;
    movegen_legal(legal, b);
    for (int i = 0; i < legal.count; i++)
        if (legal.moves[i] == m) return m;
    ADD_FAILURE() << "illegal bestmove " << text << " after" << moves;
    return MOVE_NONE;
}

// The longest defence the tables know, asked in this process through the
// binding: the reply after which the attacker's win is farthest (a draw, if
// one exists, before any loss).
Move best_defence(Board& b, std::string& text) {
    MoveList legal;
    movegen_legal(legal, b);
    Move best = MOVE_NONE;
    int best_score = 1 << 30;
    for (int i = 0; i < legal.count; i++) {
        UndoRecord u;
        move_make(b, legal.moves[i], u);
        int score = 0;
        const bool answered = egbb_probe(b, score);
        move_unmake(b, legal.moves[i], u);
        EXPECT_TRUE(answered);
        if (score < best_score) {
            best_score = score;
            best = legal.moves[i];
        }
    }
    char word[16] = "";
    move_format(best, word, sizeof word);
    text = word;
    return best;
}

// The engine attacks with White from `fen` with `go` for each move; Black is
// the tables' best defence. Until mate, another end, or `limit` plies.
GameEnd play_against_tables(EngineProcess& white, const std::string& fen, const std::string& go, int limit) {
    Board b;
    board_from_fen(b, fen.c_str());
    std::string moves;
    GameEnd end{0, false, false};
    while (end.plies < limit) {
        std::string text;
        const Move m = b.turn == WHITE ? engine_move(white, b, fen, moves, go, text) : best_defence(b, text);
        if (m == MOVE_NONE) return end;
        end.promoted = end.promoted || move_is_promotion(m);
        UndoRecord u;
        move_make(b, m, u);
        moves += " " + text;
        end.plies++;
        MoveList replies;
        movegen_legal(replies, b);
        if (replies.count == 0) {
            end.mated = board_in_check(b);
            return end;
        }
        if (b.total_count == 2 || b.fifty_count >= 100) return end;
    }
    return end;
}

class EgbbEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        test_tables_once();
        dir = d.with_library("egbb");
        d.add_tables(4, "egbb/gtb4");
        // The defence of the games is the tables', probed in this process.
        ASSERT_TRUE(binding_load(dir));
    }
    void TearDown() override {
        engine_send(e, "quit");
        EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
        engine_stop(e);
    }
    TempDir d;
    std::string dir;
    EngineProcess e;
};

}  // namespace

TEST_F(EgbbEngine, DrawnPawnEndingScoresZeroOnceTheSearchProbes) {
    start(e, d, dir);
    const std::vector<int> scores = search_scores(e, KPK_DRAW, "go depth 10");
    ASSERT_GE(scores.size(), 3u);
    // Depth 1 is the quiescence search alone; from depth 2 on every child of
    // the root is probed and the draw is known.
    for (size_t i = 1; i < scores.size(); i++) EXPECT_EQ(scores[i], 0) << "line " << i;
}

TEST_F(EgbbEngine, WonPawnEndingIsPromotedAndMated) {
    start(e, d, dir);
    const GameEnd end = play_against_tables(e, KPK_WIN, "go depth 6", 60);
    EXPECT_TRUE(end.promoted);
    EXPECT_TRUE(end.mated);
    EXPECT_EQ(end.plies, KPK_WIN_PLIES) << "the shortest mate against the best defence";
}

TEST_F(EgbbEngine, RookEndingsAreMatedFasterWithTheTables) {
    // Against the best defence no attack mates sooner than the tables'
    // distance; the search without them is seldom perfect in one ending, let
    // alone in three.
    const char* const longest[] = {"7K/3R4/4k3/8/8/8/8/8 w - - 0 1", "7K/8/8/1R6/2k5/8/8/8 w - - 0 1",
                                   "7K/8/8/8/4k3/R7/8/8 w - - 0 1"};
    constexpr int MATE_PLIES = 31;  // mate in 16, the longest there is
    start(e, d, dir);
    EngineProcess bare;
    start(bare, d, "");
    int with_total = 0, without_total = 0;
    for (const char* fen : longest) {
        SCOPED_TRACE(fen);
        const GameEnd with = play_against_tables(e, fen, "go depth 6", 100);
        const GameEnd without = play_against_tables(bare, fen, "go depth 6", 100);
        EXPECT_TRUE(with.mated);
        EXPECT_EQ(with.plies, MATE_PLIES);
        EXPECT_GE(without.plies, MATE_PLIES);
        with_total += with.plies;
        without_total += without.mated ? without.plies : 100;
    }
    engine_send(bare, "quit");
    EXPECT_EQ(engine_wait_exit(bare, WAIT), 0);
    engine_stop(bare);
    EXPECT_LT(with_total, without_total);
}

TEST_F(EgbbEngine, FailedAndRepeatedLoadsWhileIdleKeepTheEnginePlaying) {
    // The default "c:/egbb/" holds the library: nothing is reported at start.
    TempDir home;
    home.with_library("c:/egbb");
    home.add_tables(4, "c:/egbb/gtb4");
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), home.root.string()));
    EXPECT_FALSE(printed(sync(e), NOT_LOADED));
    auto band = [](const std::vector<int>& s) { return !s.empty() && s.back() > 3000 && s.back() < 29744; };
    EXPECT_TRUE(band(search_scores(e, KRK_WIN, "go depth 6")));

    struct Step {
        std::string option, value;
        bool loads;
    };
    const Step steps[] = {
        {"Bitbases Path", (d.root / "missing").string() + "/", false},
        {"Bitbases Path", d.root.string() + "/", false},  // a directory without the library
        {"Bitbases Path", dir, true},
        {"Bitbases Cache Size", "1024", true},
        {"Bitbases Cache Size", "16", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.option + " " + s.value);
        engine_send(e, "setoption name " + s.option + " value " + s.value);
        EXPECT_EQ(printed(sync(e), NOT_LOADED), !s.loads);
        // With or without tables the engine answers with a legal move; only
        // with them is the rook ending known as won.
        const std::vector<int> scores = search_scores(e, KRK_WIN, "go depth 6");
        EXPECT_EQ(band(scores), s.loads);
        std::string text;
        Board b;
        board_from_fen(b, KRK_WIN);
        EXPECT_NE(engine_move(e, b, KRK_WIN, "", "go depth 4", text), MOVE_NONE);
    }
}
