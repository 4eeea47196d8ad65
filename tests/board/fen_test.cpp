// FEN reading and board set-up: accepted and rejected texts, the derived
// fields, the en-passant and castling filters, the halfmove fill, copying and
// the repetition test.
#include <string>

#include "board/board_test_util.h"

namespace {

class Fen : public ::testing::Test {
  protected:
    void SetUp() override { board_test_init(); }
};
using FenDeathTest = Fen;

TEST_F(Fen, StartPositionFields) {
    Board& b = board_of_fen(0, START_FEN);
    EXPECT_EQ(b.turn, WHITE);
    EXPECT_EQ(b.castle_flags, 15);
    EXPECT_EQ(b.en_passant_square, 0);
    EXPECT_EQ(b.fifty_count, 0);
    EXPECT_EQ(b.history_size, 0);
    EXPECT_EQ(b.total_count, 32);
    EXPECT_EQ(b.square[0x48], WHITE_KING);
    EXPECT_EQ(b.square[0xB4], BLACK_ROOK);
    EXPECT_EQ(b.square[0x43], EDGE);
    EXPECT_EQ(b.square[0x88], EMPTY);
    // King first, then queen, rooks, bishops, knights; same kinds in scan order.
    const int white_list[] = {0x48, 0x47, 0x44, 0x4B, 0x46, 0x49, 0x45, 0x4A, 0};
    for (int i = 0; i < 9; i++) EXPECT_EQ(b.piece_list[WHITE][i], white_list[i]) << i;
    const int black_list[] = {0xB8, 0xB7, 0xB4, 0xBB, 0xB6, 0xB9, 0xB5, 0xBA, 0};
    for (int i = 0; i < 9; i++) EXPECT_EQ(b.piece_list[BLACK][i], black_list[i]) << i;
    EXPECT_EQ(b.piece_count[WHITE], 8);
    EXPECT_EQ(b.pawn_count[BLACK], 8);
    EXPECT_EQ(b.pawn_list[WHITE][0], 0x54);
    EXPECT_EQ(b.pawn_list[WHITE][8], 0);
    EXPECT_EQ(b.list_index[0x4B], 3);
    EXPECT_EQ(b.list_index[0x88], -1);
    EXPECT_EQ(b.index_count[0], 8);
    EXPECT_EQ(b.index_count[11], 1);
    // Both colours' pawns stand on their own second rank: relative bit 1.
    for (int f = 4; f <= 11; f++) {
        EXPECT_EQ(b.pawn_files[WHITE][f], 0x02) << f;
        EXPECT_EQ(b.pawn_files[BLACK][f], 0x02) << f;
    }
    EXPECT_EQ(b.pawn_files[WHITE][3], 0);
    // The position is symmetric, so the White-minus-Black sums vanish.
    EXPECT_EQ(b.pst_opening, 0);
    EXPECT_EQ(b.pst_endgame, 0);
    EXPECT_EQ(b.capture_square, 0);
    EXPECT_EQ(b.moved_piece, 0);
    EXPECT_EQ(b.last_move, MOVE_NONE);
    EXPECT_TRUE(board_is_consistent(b));
}

TEST_F(Fen, SortKeepsScanOrderWithinAKind) {
    // Scan order a1..h8: knight b1, rook g1, queen c2, bishop f4, rook a5, king e6.
    Board& b = board_of_fen(0, "7k/8/4K3/R7/5B2/8/2Q5/1N4R1 w - - 0 1");
    const int expected[] = {0x98, 0x56, 0x4A, 0x84, 0x79, 0x45, 0};
    for (int i = 0; i < 7; i++) EXPECT_EQ(b.piece_list[WHITE][i], expected[i]) << i;
    for (int i = 0; i < 6; i++) EXPECT_EQ(b.list_index[expected[i]], i);
}

TEST_F(Fen, SumsAndCountsMatchTheTable) {
    Board& b = board_of_fen(0, "4k3/8/8/8/4N3/8/8/6K1 w - - 0 1");
    int e4 = square_to_index[0x78], g1 = square_to_index[0x4A], e8 = square_to_index[0xB8];
    EXPECT_EQ(b.pst_opening, pst_value(2, e4, 0) + pst_value(10, g1, 0) + pst_value(11, e8, 0));
    EXPECT_EQ(b.pst_endgame, pst_value(2, e4, 1) + pst_value(10, g1, 1) + pst_value(11, e8, 1));
    EXPECT_EQ(b.total_count, 3);
    EXPECT_EQ(b.piece_count[WHITE], 2);
    EXPECT_EQ(b.pawn_count[WHITE], 0);
}

TEST_F(Fen, SideToMoveMayBeInCheckButNotTheOther) {
    Board& b = board_of_fen(0, "4k3/8/8/8/8/8/8/4RK2 b - - 0 1");
    EXPECT_EQ(b.turn, BLACK);
}

TEST_F(FenDeathTest, SideNotToMoveInCheckIsIllegal) {
    EXPECT_EXIT(board_of_fen(0, "4k3/8/8/8/8/8/8/4RK2 w - - 0 1"), ::testing::ExitedWithCode(1),
                "board_init_list\\(\\): illegal position");
    // A pawn attack counts too: the black pawn d2 attacks the white king e1.
    EXPECT_EXIT(board_of_fen(0, "4k3/8/8/8/8/8/3p4/4K3 b - - 0 1"), ::testing::ExitedWithCode(1),
                "board_init_list\\(\\): illegal position");
}

TEST_F(Fen, EnPassantSquareKeptOnlyWhenACaptureIsPossible) {
    const struct {
        const char* fen;
        Square expected;
    } cases[] = {
        // No black pawn beside e4.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0},
        // The black pawn b4 stands beside c4.
        {"rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3", 0x66},
        // White pawn e5 beside d5.
        {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0x97},
        // The target square is occupied.
        {"rnbqkb1r/ppp1pppp/3n4/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0},
        // No black pawn behind the target.
        {"rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0},
        // The neighbour is a white knight, not a pawn.
        {"rnbqkbnr/ppp1pppp/8/3pN3/8/8/PPPPPPPP/RNBQKB1R w KQkq d6 0 2", 0},
        // A pawn at the edge has one neighbour only: h5 beside g5.
        {"4k3/8/8/6pP/8/8/8/4K3 w - g6 0 2", 0x9A},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen);
        EXPECT_EQ(b.en_passant_square, c.expected) << c.fen;
        EXPECT_EQ(b.key, board_key_full(b)) << c.fen;
    }
    // A dropped en-passant square leaves no trace in the key.
    uint64_t with = board_of_fen(0, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1").key;
    uint64_t without = board_of_fen(1, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1").key;
    EXPECT_EQ(with, without);
    uint64_t kept = board_of_fen(0, "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2").key;
    uint64_t none = board_of_fen(1, "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2").key;
    EXPECT_EQ(kept ^ none, key_random[KEY_EN_PASSANT_BASE + 3]);
}

TEST_F(Fen, CastlingLettersNeedKingAndRookAtHome) {
    const struct {
        const char* fen;
        int flags;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15},
        {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", CASTLE_WHITE_SHORT | CASTLE_BLACK_LONG},
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", CASTLE_BLACK_SHORT | CASTLE_BLACK_LONG},  // king off e1
        {"r3k2r/8/8/8/8/8/8/R3K2N w KQkq - 0 1", CASTLE_WHITE_LONG | 12},                 // knight on h1
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", CASTLE_WHITE_SHORT | CASTLE_BLACK_LONG},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(board_of_fen(0, c.fen).castle_flags, c.flags) << c.fen;
}

TEST_F(Fen, HalfmoveClockFillsTheHistory) {
    Board& b = board_slot(0);
    b.history[10] = 12345;
    board_from_fen(b, "8/8/8/8/8/8/8/K6k w - - 57 80");
    EXPECT_EQ(b.fifty_count, 57);
    EXPECT_EQ(b.history_size, 57);
    for (int i = 0; i < 57; i++) ASSERT_EQ(b.history[i], 0u) << i;
    // The filler keys never match a real position.
    EXPECT_FALSE(board_is_repeated(b));

    const struct {
        const char* fen;
        int fifty;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - -", 0},           // fields after en passant may be missing
        {"8/8/8/8/8/8/8/K6k w - - ", 0},          // a blank without a digit
        {"8/8/8/8/8/8/8/K6k w - - x 3", 0},
        {"8/8/8/8/8/8/8/K6k w - - 120", 120},
        // Clocks beyond the game part of the history are clamped to it, so the
        // fill and any later search stay inside the 4096 keys.
        {"8/8/8/8/8/8/8/K6k w - - 5000 1", HISTORY_GAME_LIMIT},
        {"8/8/8/8/8/8/8/K6k w - - 99999999999999999999 1", HISTORY_GAME_LIMIT},
    };
    for (const auto& c : cases) {
        Board& d = board_of_fen(1, c.fen);
        EXPECT_EQ(d.fifty_count, c.fifty) << c.fen;
        EXPECT_EQ(d.history_size, c.fifty) << c.fen;
    }
}

// Ten white bishops are a position all the same: the reader says so for its
// caller to warn, and writes nothing itself (the board module has no output).
TEST_F(Fen, TenWhiteBishopsOnlyWarn) {
    ::testing::internal::CaptureStdout();
    Board& b = board_slot(0);
    FenResult r = board_read_fen(b, "4k3/8/8/8/8/BBBBBBBB/8/BBK5 w - - 0 1");
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r.status, FEN_OK);
    EXPECT_TRUE(r.many_bishops);
    EXPECT_EQ(b.index_count[4], 10);
    EXPECT_TRUE(board_is_consistent(b));
    r = board_read_fen(b, "4k3/8/8/8/8/BBBBBBBB/8/B1K5 w - - 0 1");
    EXPECT_EQ(r.status, FEN_OK);
    EXPECT_FALSE(r.many_bishops);
}

TEST_F(FenDeathTest, SyntaxErrorsNameTheirPosition) {
    const struct {
        const char* fen;
        int pos;
    } cases[] = {
        {"rnbqkbnrp/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 8},   // nine squares in a rank
        {"rnbqkbn2/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 7},    // digit runs past h
        {"rnbqkbnr pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 8},    // missing '/'
        {"rnbqkbnx/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 7},    // unknown letter
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 18},   // digit 9
        {"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 16},    // short rank
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", 44},   // side x
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR  w KQkq - 0 1", 44},  // two blanks
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR wKQkq - 0 1", 45},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1", 48},   // castling field
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w qk - 0 1", 47},     // letters out of order
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1", 52},  // en passant rank for White
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e6 0 1", 52},  // and for Black
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1", 51},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", 50},         // fields missing
        {"rnbqkbnr/pppppppp/8/8", 21},                                      // text ends inside the ranks
        {"", 0},
    };
    for (const auto& c : cases) {
        std::string message = "board_from_fen\\(\\): bad FEN \\(pos=" + std::to_string(c.pos) + "\\)";
        EXPECT_EXIT(board_of_fen(0, c.fen), ::testing::ExitedWithCode(1), message) << c.fen;
        // A text from outside gets the same verdict as a result, with the same message.
        FenResult r = board_read_fen(board_slot(1), c.fen);
        EXPECT_EQ(r.status, FEN_BAD) << c.fen;
        EXPECT_EQ(r.pos, c.pos) << c.fen;
        char text[64];
        board_fen_message(r, text, sizeof text);
        EXPECT_EQ(std::string(text), "board_from_fen(): bad FEN (pos=" + std::to_string(c.pos) + ")") << c.fen;
    }
}

TEST_F(FenDeathTest, ImpossiblePositionsAreFatal) {
    const char* cases[] = {
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                           // pawn on rank 8
        "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",                           // pawn on rank 1
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                           // two white kings
        "8/8/8/8/8/8/8/4K3 w - - 0 1",                              // no black king
        "4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",                    // nine black pawns
        "4k3/8/8/8/8/QQQQ4/PPPPPPPP/QQQQK3 w - - 0 1",              // 9 pieces + 8 pawns
        "4k3/8/8/8/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/4K3 w - - 0 1",       // 25 pieces
    };
    for (const char* fen : cases) {
        EXPECT_EXIT(board_of_fen(0, fen), ::testing::ExitedWithCode(1), "board_init_list\\(\\): illegal position")
            << fen;
        FenResult r = board_read_fen(board_slot(1), fen);
        EXPECT_EQ(r.status, FEN_ILLEGAL) << fen;
        char text[64];
        board_fen_message(r, text, sizeof text);
        EXPECT_STREQ(text, "board_init_list(): illegal position") << fen;
    }
    // A square holding a code that is no piece.
    Board& b = board_of_fen(0, START_FEN);
    b.square[0x88] = 3;
    EXPECT_EXIT(board_init_list(b), ::testing::ExitedWithCode(1), "board_init_list\\(\\): illegal position");
}

TEST_F(Fen, CloneIsIndependent) {
    Board& src = board_of_fen(0, START_FEN);
    Board& copy = board_slot(1);
    board_clone(copy, src);
    EXPECT_EQ(board_diff(copy, src), "");
    UndoRecord u;
    move_make(copy, move_parse("g1f3", copy), u);
    EXPECT_EQ(src.square[0x4A], WHITE_KNIGHT);
    EXPECT_EQ(src.square[0x69], EMPTY);
    EXPECT_EQ(src.history_size, 0);
    EXPECT_EQ(src.key, board_key_full(src));
    EXPECT_EQ(copy.square[0x69], WHITE_KNIGHT);
}

TEST_F(Fen, ConsistencyCheckCatchesCorruption) {
    Board& good = board_of_fen(0, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    ASSERT_TRUE(board_is_consistent(good));
    Board& b = board_slot(1);
    board_clone(b, good);
    b.key ^= 1;
    EXPECT_FALSE(board_is_consistent(b));
    board_clone(b, good);
    b.pst_endgame += 1;
    EXPECT_FALSE(board_is_consistent(b));
    board_clone(b, good);
    std::swap(b.piece_list[WHITE][0], b.piece_list[WHITE][1]);  // king no longer first
    b.list_index[b.piece_list[WHITE][0]] = 0;
    b.list_index[b.piece_list[WHITE][1]] = 1;
    EXPECT_FALSE(board_is_consistent(b));
    board_clone(b, good);
    b.pawn_files[BLACK][5] ^= 4;
    EXPECT_FALSE(board_is_consistent(b));
    board_clone(b, good);
    b.en_passant_square = 0xA4;  // a7: nothing just stepped there
    EXPECT_FALSE(board_is_consistent(b));
}

TEST_F(Fen, RepetitionNeedsFourReversiblePlies) {
    Board& b = board_of_fen(0, START_FEN);
    UndoRecord u[5];
    Move played[5];
    const char* moves[] = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3"};
    bool repeated[5];
    for (int i = 0; i < 5; i++) {
        played[i] = move_parse(moves[i], b);
        move_make(b, played[i], u[i]);
        repeated[i] = board_is_repeated(b);
    }
    EXPECT_FALSE(repeated[0]);
    EXPECT_FALSE(repeated[1]);
    EXPECT_FALSE(repeated[2]);
    EXPECT_TRUE(repeated[3]);  // back at the start position
    EXPECT_TRUE(repeated[4]);  // knight on f3 again, as after ply 1

    // Two passes bring the start position back with White to move, but a pass
    // is no reversible ply: the scan must not reach across it.
    move_unmake(b, played[4], u[4]);
    NullUndoRecord n[2];
    move_make_null(b, n[0]);
    move_make_null(b, n[1]);
    EXPECT_EQ(b.key, board_of_fen(1, START_FEN).key);
    EXPECT_EQ(b.history[b.history_size - 6], b.key);
    EXPECT_FALSE(board_is_repeated(b));
}

}  // namespace
