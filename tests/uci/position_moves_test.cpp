// The position command plays only legal moves: the list stops at the first
// move that is not among the legal moves of the position reached.
#include <gtest/gtest.h>

#include <cstring>

#include "board/movegen_test_support.h"
#include "uci/options.h"
#include "uci/position.h"
#include "uci/state.h"

namespace {

// Runs the command on a writable copy, as the interpreter's buffer allows.
const Board& run_position(const std::string& command) {
    static std::vector<char> line;
    line.assign(command.begin(), command.end());
    line.push_back('\0');
    mg_tables_ready();
    uci_position(line.data());
    return game_board;
}

void expect_position(const std::string& command, const char* fen, bool chess960 = false) {
    const Board& b = run_position(command);
    auto expected = mg_board(fen, chess960);
    EXPECT_EQ(std::memcmp(b.square, expected->square, sizeof b.square), 0) << command;
    EXPECT_EQ(b.turn, expected->turn) << command;
    EXPECT_EQ(b.castle_flags, expected->castle_flags) << command;
    EXPECT_EQ(b.key, expected->key) << command;
}

TEST(PositionLegality, IllegalMovesStopTheList) {
    const char* after_e4_e5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
    const char* commands[] = {
        "position startpos moves e2e4 e7e5 g1g3 b8c6",  // not a knight move
        "position startpos moves e2e4 e7e5 f1f3 b8c6",  // a bishop moving straight
        "position startpos moves e2e4 e7e5 d1d3 b8c6",  // the queen jumping over a pawn
        "position startpos moves e2e4 e7e5 e4e5 b8c6",  // a pawn pushing into a pawn
        "position startpos moves e2e4 e7e5 e1g1 b8c6",  // castling with the bishop and knight in the way
        "position startpos moves e2e4 e7e5 e4d5 b8c6",  // a pawn capture onto an empty square
        "position startpos moves e2e4 e7e5 a2a4q b8c6", // a promotion letter on an ordinary push
    };
    for (const char* command : commands) expect_position(command, after_e4_e5);
}

TEST(PositionLegality, MovesThatLeaveTheKingAttackedStopTheList) {
    struct Case {
        const char* command;
        const char* reached;
    };
    const Case cases[] = {
        // The knight on e4 shields its king from the rook.
        {"position fen 4r2k/8/8/8/4N3/8/8/4K3 w - - 0 1 moves e4f6 h8g8", "4r2k/8/8/8/4N3/8/8/4K3 w - - 0 1"},
        // Into the rook's file.
        {"position fen 3r3k/8/8/8/8/8/8/4K3 w - - 0 1 moves e1d1", "3r3k/8/8/8/8/8/8/4K3 w - - 0 1"},
        // Through an attacked f1.
        {"position fen 4kr2/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1"},
        // In check, a move that does not answer it.
        {"position fen 4r2k/8/8/8/8/8/P7/4K3 w - - 0 1 moves a2a3", "4r2k/8/8/8/8/8/P7/4K3 w - - 0 1"},
        // En passant that bares the king on the rank; the legal moves before it are played.
        {"position fen 8/2p5/8/KP5r/8/8/8/7k b - - 0 1 moves c7c5 b5c6", "8/8/8/KPp4r/8/8/8/7k w - c6 0 2"},
        // A pawn reaching the last rank needs its promotion letter.
        {"position fen 7k/P7/8/8/8/8/8/K7 w - - 0 1 moves a7a8", "7k/P7/8/8/8/8/8/K7 w - - 0 1"},
    };
    for (const Case& c : cases) expect_position(c.command, c.reached);
}

TEST(PositionLegality, LegalSpecialMovesArePlayed) {
    expect_position("position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1g1 e8c8",
                    "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2");
    expect_position("position fen 8/2p5/8/1P5r/K7/8/8/7k b - - 0 1 moves c7c5 b5c6", "8/8/2P5/7r/K7/8/8/7k b - - 0 2");
    expect_position("position fen 7k/P7/8/8/8/8/8/K7 w - - 0 1 moves a7a8n", "N6k/8/8/8/8/8/8/K7 b - - 0 1");
}

// With "UCI_Chess960" the FEN names the castling rooks, castling is the king
// taking its own rook, and the start position is the standard array; the
// two-file step of standard chess is then no castle, and stops the list.
TEST(PositionLegality, Chess960CastlingIsTheKingTakingItsRook) {
    option_store("UCI_Chess960", "true");
    expect_position("position fen 1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1 moves f1b1 f8g8",
                    "1r3rk1/pppppppp/8/8/8/8/PPPPPPPP/2KR2R1 w - - 2 2", true);
    expect_position("position startpos moves g1f3 g8f6 g2g3 g7g6 f1g2 f8g7 e1h1 e8h8",
                    "rnbq1rk1/ppppppbp/5np1/8/8/5NP1/PPPPPPBP/RNBQ1RK1 w - - 6 5", true);
    expect_position("position startpos moves g1f3 g8f6 g2g3 g7g6 f1g2 f8g7 e1g1 e8h8",
                    "rnbqk2r/ppppppbp/5np1/8/8/5NP1/PPPPPPBP/RNBQK2R w KQkq - 4 4", true);
    option_store("UCI_Chess960", "false");
    expect_position("position startpos moves g1f3 g8f6 g2g3 g7g6 f1g2 f8g7 e1h1 e8h8",
                    "rnbqk2r/ppppppbp/5np1/8/8/5NP1/PPPPPPBP/RNBQK2R w KQkq - 4 4");
}

}  // namespace
