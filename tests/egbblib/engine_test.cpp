// The engine with the bitbase library and the installed 3-man tables, over
// UCI as a GUI drives it: draws and wins known at once, wins converted in
// self-play, and loads that fail or change while the engine is idle.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
// Won for White; the tables give mate in 41 plies with the best defence.
const char* const KPK_WIN = "8/8/8/3k4/8/8/2KP4/8 w - - 0 1";
// Mate in 27 plies with the best defence.
const char* const KRK_WIN = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";

// Everything the engine writes until "readyok".
std::vector<std::string> sync(EngineProcess& e) {
    std::vector<std::string> seen;
    std::string line;
    engine_send(e, "isready");
    EXPECT_TRUE(engine_wait_for(e, "readyok", line, WAIT, &seen));
    if (!seen.empty()) seen.pop_back();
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

// `white` and `black` (which may be one engine) play from `fen` with `go` for
// each move, until mate, another end of the game, or `limit` plies. Every
// move must be legal.
GameEnd play(EngineProcess& white, EngineProcess& black, const std::string& fen, const std::string& go, int limit) {
    Board b;
    board_from_fen(b, fen.c_str());
    std::string moves;
    GameEnd end{0, false, false};
    while (end.plies < limit) {
        EngineProcess& e = b.turn == WHITE ? white : black;
        engine_send(e, "position fen " + fen + (moves.empty() ? "" : " moves" + moves));
        engine_send(e, go);
        std::string line;
        if (!engine_wait_for(e, "bestmove", line, WAIT)) {
            ADD_FAILURE() << "no bestmove after" << moves;
            return end;
        }
        char text[16] = "";
        std::sscanf(line.c_str(), "bestmove %15s", text);
        MoveList legal;
        movegen_legal(legal, b);
        const Move m = move_parse(text, b);
        bool found = false;
        for (int i = 0; i < legal.count; i++) found = found || legal.moves[i] == m;
        if (!found) {
            ADD_FAILURE() << "illegal bestmove " << text << " after" << moves;
            return end;
        }
        end.promoted = end.promoted || move_is_promotion(m);
        UndoRecord u;
        move_make(b, m, u);
        moves += std::string(" ") + text;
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

GameEnd self_play(EngineProcess& e, const std::string& fen, const std::string& go, int limit) {
    return play(e, e, fen, go, limit);
}

class EgbbEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        test_tables_once();
        dir = d.with_library("egbb");
        d.add_tables(4, "egbb/gtb4");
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
    const GameEnd end = self_play(e, KPK_WIN, "go depth 8", 60);
    EXPECT_TRUE(end.promoted);
    EXPECT_TRUE(end.mated);
    // The tables' best play on both sides mates in 41 plies.
    EXPECT_EQ(end.plies, 41);
}

TEST_F(EgbbEngine, RookEndingIsMatedFasterWithTheTables) {
    // The defence always has the tables, so it holds out as long as it can;
    // the same engine attacks once with and once without them.
    start(e, d, dir);
    EngineProcess bare;
    start(bare, d, "");
    const GameEnd with = self_play(e, KRK_WIN, "go depth 8", 100);
    engine_send(e, "ucinewgame");
    const GameEnd without = play(bare, e, KRK_WIN, "go depth 8", 100);
    engine_send(bare, "quit");
    EXPECT_EQ(engine_wait_exit(bare, WAIT), 0);
    engine_stop(bare);
    EXPECT_TRUE(with.mated);
    EXPECT_EQ(with.plies, 27) << "the shortest mate against the best defence";
    EXPECT_LT(with.plies, without.mated ? without.plies : 101) << "without tables: " << without.plies;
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
        const GameEnd two = self_play(e, KRK_WIN, "go depth 4", 2);
        EXPECT_EQ(two.plies, 2);
    }
}
