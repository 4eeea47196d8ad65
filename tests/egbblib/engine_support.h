// Shared pieces of the end-to-end tests of the bitbase library: an engine
// started with the library and the installed 3-man tables, its searches read
// back, and games against the tables' own best defence.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "fixture.h"
#include "support/engine_process.h"
#include "support/engine_setup.h"

namespace egbblib {

constexpr double WAIT = 60.0;
constexpr const char* NOT_LOADED = "EgbbProbe not Loaded!";

// Everything the engine writes until "readyok".
std::vector<std::string> sync(EngineProcess& e);
bool printed(const std::vector<std::string>& lines, const std::string& text);
// The engine started with tables in `dir` ("" for none), in a working
// directory without a c:/egbb/ of its own.
void start(EngineProcess& e, const TempDir& d, const std::string& dir);
// The scores of the "info ... score" lines of one search, in order (a mate
// in N as 30000 - N).
std::vector<int> search_scores(EngineProcess& e, const std::string& fen, const std::string& go);

struct GameEnd {
    int plies;  // plies played
    bool mated;
    bool promoted;
};

// The engine's move in the game so far; MOVE_NONE (with a failure) when it
// gives none or an illegal one.
Move engine_move(EngineProcess& e, Board& b, const std::string& fen, const std::string& moves,
                 const std::string& go, std::string& text);
// The engine attacks with White from `fen` with `go` for each move; Black is
// the tables' best defence. Until mate, another end, or `limit` plies.
GameEnd play_against_tables(EngineProcess& white, const std::string& fen, const std::string& go, int limit);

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

}  // namespace egbblib
