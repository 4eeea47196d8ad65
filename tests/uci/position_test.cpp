// The position command: start positions, FEN texts, the moves played after
// them, bad move texts, and games longer than the key history.
#include <string>
#include <vector>

#include "base/text.h"
#include "board/board_test_util.h"
#include "search/search.h"
#include "support/driver_support.h"
#include "uci/position.h"
#include "uci/state.h"

namespace {

class Position : public ::testing::Test {
  protected:
    void SetUp() override { board_test_init(); }
    // The command writes into its line, as the interpreter's buffer allows,
    // and gets it with its words single-spaced, as the interpreter hands it on.
    const Board& run(const std::string& command) {
        line.assign(command.begin(), command.end());
        line.push_back('\0');
        text_squeeze_spaces(line.data());
        uci_position(line.data());
        return game_board;
    }
    std::vector<char> line;
};

// The position reached after the moves, set up directly for comparison.
std::string fields_differ(const Board& b, const char* fen) {
    Board& expected = board_of_fen(7, fen);
    if (std::memcmp(b.square, expected.square, sizeof b.square) != 0) return "squares";
    if (b.turn != expected.turn) return "turn";
    if (b.castle_flags != expected.castle_flags) return "castle_flags";
    if (b.en_passant_square != expected.en_passant_square) return "en_passant_square";
    if (b.key != expected.key) return "key";
    return board_diff_fresh(b);
}

TEST_F(Position, StartPositionWhateverTheKeyword) {
    const Board& start = board_of_fen(6, START_FEN);
    for (const char* command : {"position startpos", "position", "position startpos moves", "position anything"}) {
        const Board& b = run(command);
        EXPECT_EQ(board_diff(b, start), "") << command;
    }
}

TEST_F(Position, MovesAreLaidOnTheStartPosition) {
    const Board& b = run("position startpos moves e2e4 e7e5 g1f3");
    EXPECT_EQ(b.square[0x69], WHITE_KNIGHT);
    EXPECT_EQ(b.turn, BLACK);
    EXPECT_EQ(b.history_size, 3);
    EXPECT_EQ(b.fifty_count, 1);
    EXPECT_EQ(fields_differ(b, "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"), "");
}

TEST_F(Position, FenTextIsCutBeforeTheMoves) {
    const Board& b = run("position fen 4k3/8/8/8/8/8/8/4K2R w K - 7 40 moves e1g1");
    EXPECT_EQ(b.square[0x4A], WHITE_KING);
    EXPECT_EQ(b.square[0x49], WHITE_ROOK);
    EXPECT_EQ(b.square[0x4B], EMPTY);
    EXPECT_EQ(b.castle_flags, 0);
    EXPECT_EQ(b.fifty_count, 8);
    EXPECT_EQ(b.history_size, 8);
    // Without moves the FEN is read to its end.
    const Board& c = run("position fen 4k3/8/8/8/8/8/8/4K2R b K - 12 40");
    EXPECT_EQ(c.turn, BLACK);
    EXPECT_EQ(c.fifty_count, 12);
}

TEST_F(Position, SpecialMovesAreRecognisedFromTheBoard) {
    const struct {
        const char* command;
        const char* fen;
    } cases[] = {
        {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1",
         "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
        {"position fen r3k3/8/8/8/8/8/8/4K3 b q - 0 1 moves e8c8", "2kr4/8/8/8/8/8/8/4K3 w - - 1 2"},
        {"position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8q", "k3Q3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"position fen 4k3/8/8/8/8/8/1p6/4K3 b - - 0 1 moves b2b1n", "4k3/8/8/8/8/8/8/1n2K3 w - - 0 2"},
        // Some GUIs write the promotion letter in upper case.
        {"position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8Q", "k3Q3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"position fen 4k3/8/8/8/8/8/1p6/4K3 b - - 0 1 moves b2b1N", "4k3/8/8/8/8/8/8/1n2K3 w - - 0 2"},
        {"position fen 1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7b8R", "1R2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6",
         "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(fields_differ(run(c.command), c.fen), "") << c.command;
}

TEST_F(Position, BookKeysWhenPlayedFromTheStart) {
    const struct {
        const char* moves;
        uint64_t key;
    } cases[] = {
        {"", 0x463b96181691fc9cULL},
        {"e2e4", 0x823c9b50fd114196ULL},
        {"e2e4 d7d5", 0x0756b94461c50fb0ULL},
        {"e2e4 d7d5 e4e5", 0x662fafb965db29d4ULL},
        {"e2e4 d7d5 e4e5 f7f5", 0x22a48b5a8e47ff78ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2", 0x652a607ca3f242c1ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2 e8f7", 0x00fdd303c946bdd9ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4", 0x3c8123ea7b067637ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3", 0x5c3f9b829b279560ULL},
    };
    for (const auto& c : cases) {
        std::string command = std::string("position startpos moves ") + c.moves;
        const Board& b = run(command);
        EXPECT_EQ(b.key, c.key) << c.moves;
        EXPECT_EQ(board_diff_fresh(b), "") << c.moves;
    }
}

TEST_F(Position, BadMoveTextStopsTheListAndKeepsThePositionReached) {
    const char* after_e4_e5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
    const char* commands[] = {
        "position startpos moves e2e4 e7e5 zz99 g1f3",   // not a move
        "position startpos moves e2e4 e7e5 g1f3X b8c6",  // unknown promotion letter
        "position startpos moves e2e4 e7e5 e2e4 g8f6",   // from-square empty
        "position startpos moves e2e4 e7e5 e8e7 g1f3",   // piece of the side not to move
        "position startpos moves e2e4 e7e5 g1f",         // text ends inside a move
        "position startpos moves e2e4 e7e5 g",
    };
    for (const char* command : commands) EXPECT_EQ(fields_differ(run(command), after_e4_e5), "") << command;
    // White space between the moves is only their separator, however much.
    const char* after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    EXPECT_EQ(fields_differ(run("position startpos moves  e2e4"), after_e4), "");
    EXPECT_EQ(fields_differ(run("position startpos moves\te2e4 \t "), after_e4), "");
}

// A start position that cannot be set is reported on one info string line
// with the reader's message and sets nothing: the position before stays, and
// the moves after the FEN are not played on it either.
TEST_F(Position, RejectedStartKeepsThePreviousPosition) {
    const char* after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1 moves e2e4",
         "board_from_fen(): bad FEN (pos=42)"},
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR moves e2e4", "board_from_fen(): bad FEN (pos=43)"},
        {"position fen", "board_from_fen(): bad FEN (pos=0)"},
        {"position fen 4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "board_init_list(): illegal position"},
        {"position fen 4k3/8/8/8/8/8/8/4RK2 w - - 0 1 moves e1e2", "board_init_list(): illegal position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run("position startpos moves e2e4");
        capture_begin();
        const Board& b = run(c.command);
        EXPECT_EQ(capture_end(), std::vector<std::string>{std::string("info string ") + c.message});
        EXPECT_EQ(fields_differ(b, after_e4), "");
    }
    // Ten white bishops are a position all the same, with a warning.
    capture_begin();
    const Board& b = run("position fen BBBBBBBB/BB6/8/8/8/8/8/K6k b - - 0 1");
    EXPECT_EQ(capture_end(), std::vector<std::string>{"info string illegal position!"});
    EXPECT_EQ(fields_differ(b, "BBBBBBBB/BB6/8/8/8/8/8/K6k b - - 0 1"), "");
    capture_begin();
    run("position fen BBBBBBBB/B7/8/8/8/8/8/K6k b - - 0 1");
    EXPECT_EQ(capture_end(), std::vector<std::string>{});
}

TEST_F(Position, GamesBelowTheLimitKeepTheirWholeHistory) {
    // Knights out and back: 100 cycles of four plies, a repetition all along.
    std::string command = "position startpos moves";
    for (int i = 0; i < 100; i++) command += " g1f3 g8f6 f3g1 f6g8";
    const Board& b = run(command);
    EXPECT_EQ(b.history_size, 400);
    EXPECT_EQ(b.fifty_count, 400);
    EXPECT_EQ(b.history[0], board_of_fen(6, START_FEN).key);
    EXPECT_EQ(b.history[399], b.history[3]);
    EXPECT_TRUE(board_is_repeated(b));
}

TEST_F(Position, LongGamesAreCompactedToTheirRecentKeys) {
    const uint64_t start_key = board_of_fen(6, START_FEN).key;
    // 6000 plies of knight moves, then a pawn move and more knight moves.
    std::string shuffles;
    for (int i = 0; i < 1500; i++) shuffles += " g1f3 g8f6 f3g1 f6g8";
    const Board& b = run("position startpos moves" + shuffles);
    EXPECT_LE(b.history_size, HISTORY_GAME_LIMIT);
    EXPECT_LE(b.fifty_count, b.history_size);
    EXPECT_GT(b.fifty_count, 100);  // still a fifty-move draw
    EXPECT_EQ(b.key, start_key);
    EXPECT_TRUE(board_is_repeated(b));
    EXPECT_EQ(b.history[b.history_size - 4], start_key);
    EXPECT_EQ(board_diff_fresh(b), "");

    const Board& c = run("position startpos moves" + shuffles + " e2e4 g8f6 g1f3 f6g8 f3g1");
    EXPECT_EQ(c.fifty_count, 4);
    EXPECT_TRUE(board_is_repeated(c));  // same as after e2e4, four plies back
    EXPECT_EQ(c.square[0x78], WHITE_PAWN);

    // A clamped FEN clock followed by many moves: no write past the history.
    std::string king_walks;
    for (int i = 0; i < 600; i++) king_walks += " g1f3 e8d8 f3g1 d8e8";
    const Board& d = run("position fen 4k3/8/8/8/8/8/8/4K1N1 w - - 9999 1 moves" + king_walks);
    EXPECT_LE(d.history_size, HISTORY_GAME_LIMIT);
    EXPECT_LE(d.fifty_count, d.history_size);
    EXPECT_EQ(board_diff_fresh(d), "");
}

// The first n plies of an endless knight shuffle from the start position.
std::string knight_shuffle(int n) {
    const char* cycle[4] = {" g1f3", " g8f6", " f3g1", " f6g8"};
    std::string s = "position startpos moves";
    for (int i = 0; i < n; i++) s += cycle[i % 4];
    return s;
}

TEST_F(Position, GameHistoryNeverPassesTheGameLimit) {
    for (int plies : {HISTORY_GAME_LIMIT - 1, HISTORY_GAME_LIMIT, HISTORY_GAME_LIMIT + 1, 4000,
                      HISTORY_CAPACITY - 1, HISTORY_CAPACITY, HISTORY_CAPACITY + 1, 7000}) {
        const Board& b = run(knight_shuffle(plies));
        EXPECT_LE(b.history_size, HISTORY_GAME_LIMIT) << plies;
        EXPECT_LE(b.fifty_count, b.history_size) << plies;
        EXPECT_GT(b.fifty_count, 100) << plies;
        // Games that fit are kept exactly as played.
        if (plies <= HISTORY_GAME_LIMIT) {
            EXPECT_EQ(b.history_size, plies) << plies;
        }
        EXPECT_EQ(b.turn, plies % 2 == 0 ? WHITE : BLACK) << plies;
        EXPECT_EQ(board_diff_fresh(b), "") << plies;
    }
}

TEST_F(Position, ASearchAfterTheLongestGameStillFits) {
    static_assert(HISTORY_GAME_LIMIT + MAX_HEIGHT <= HISTORY_CAPACITY);
    run(knight_shuffle(HISTORY_GAME_LIMIT));
    ASSERT_EQ(game_board.history_size, HISTORY_GAME_LIMIT);
    Board& b = board_slot(5);
    board_clone(b, game_board);
    // The deepest line a search may play: one key per ply up to the height limit.
    std::vector<NullUndoRecord> passes(MAX_HEIGHT);
    for (int h = 0; h < MAX_HEIGHT; h++) move_make_null(b, passes[h]);
    EXPECT_LE(b.history_size, HISTORY_CAPACITY);
    for (int h = MAX_HEIGHT - 1; h >= 0; h--) move_unmake_null(b, passes[h]);
    EXPECT_EQ(board_diff(b, game_board), "");
}

}  // namespace
