// The "perft N" tester command, end to end: a divide of the position set by
// the position command, in the engine's own generation order, which leaves
// the game board as it was.
#include <gtest/gtest.h>

#include "board/perft.h"
#include "movegen_test_support.h"
#include "support/engine_process.h"

namespace {

const char* const KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Lines written for one perft command, its final "Nodes searched" line included.
std::vector<std::string> perft_lines(EngineProcess& e, const std::string& command) {
    engine_send(e, command);
    std::vector<std::string> seen;
    std::string last;
    EXPECT_TRUE(engine_wait_for(e, "Nodes searched: ", last, 30, &seen)) << command;
    return seen;
}

TEST(PerftCommand, DividesTheGameBoardInGenerationOrder) {
    auto b = mg_board(KIWIPETE);
    MoveList legal;
    movegen_legal(legal, *b);
    std::vector<std::string> expected;
    for (int i = 0; i < legal.count; ++i) {
        UndoRecord u;
        move_make(*b, legal.moves[i], u);
        expected.push_back(mg_text(legal.moves[i]) + ": " + std::to_string(perft(*b, 1)));
        move_unmake(*b, legal.moves[i], u);
    }
    expected.push_back("");
    expected.push_back("Nodes searched: 2039");

    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2")));
    engine_send(e, std::string("position fen ") + KIWIPETE);
    std::vector<std::string> lines = perft_lines(e, "perft 2");
    ASSERT_GE(lines.size(), expected.size());
    lines.erase(lines.begin(), lines.end() - static_cast<long>(expected.size()));  // banner lines before
    EXPECT_EQ(lines, expected);

    // The count ran on a copy: the same command again gives the same answer,
    // and the moves of a later position command start from the real board.
    std::vector<std::string> again = perft_lines(e, "perft 2");
    EXPECT_EQ(again.back(), "Nodes searched: 2039");
    auto open = mg_board("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    engine_send(e, "position startpos moves e2e4 e7e5");
    EXPECT_EQ(perft_lines(e, "perft 3").back(), "Nodes searched: " + std::to_string(perft(*open, 3)));
    EXPECT_EQ(perft_lines(e, "perft 1").back(), "Nodes searched: " + std::to_string(perft(*open, 1)));
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, 10), 0);
    engine_stop(e);
}

}  // namespace
