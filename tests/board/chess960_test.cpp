// Chess960 on the board: the castling field in Shredder-FEN and X-FEN and the
// FENs it rejects, which castles are legal in any array, making and taking
// back a castle whose king and rook trade or keep their squares, and the
// move text that writes castling as the king taking its own rook.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_test_util.h"
#include "board/legal.h"
#include "board/movegen.h"

namespace {

class Chess960 : public ::testing::Test {
  protected:
    void SetUp() override { board_test_init(); }
};
using Chess960DeathTest = Chess960;

// Kings on f1 and f8, rooks on b and g: the short castle trades king and
// rook, the long one moves both three files.
const char* const GBGB_WHITE = "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1";
const char* const GBGB_BLACK = "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 b GBgb - 0 1";

std::string text_for(const Board& b, Move m) {
    char buf[8];
    move_format_for(b, m, buf, sizeof buf);
    return buf;
}

// The legal castles of the side to move, as the game writes them, sorted.
std::vector<std::string> legal_castles(Board& b) {
    MoveList list;
    movegen_legal(list, b);
    std::vector<std::string> out;
    for (int i = 0; i < list.count; i++)
        if (move_is_castle(list.moves[i])) out.push_back(text_for(b, list.moves[i]));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(Chess960, CastlingFieldInBothForms) {
    const struct {
        const char* fen;
        int flags;
        Square rooks[4];  // white short, white long, black short, black long (rights present)
        bool any_array;   // a right's king or rook off the standard squares
    } cases[] = {
        // Shredder-FEN: the rooks' files.
        {"1r3kr1/8/8/8/8/8/8/1R3KR1 w GBgb - 0 1", 15, {G1, B1, G8, B8}, true},
        // X-FEN: the outermost rook of each wing, the same rights.
        {"1r3kr1/8/8/8/8/8/8/1R3KR1 w KQkq - 0 1", 15, {G1, B1, G8, B8}, true},
        // Any order, and a mix of the forms.
        {"1r3kr1/8/8/8/8/8/8/1R3KR1 w bKgQ - 0 1", 15, {G1, B1, G8, B8}, true},
        // An inner rook has its file in X-FEN as well: K would be the h-rook.
        {"4k3/8/8/8/8/8/8/4K1RR w G - 0 1", CASTLE_WHITE_SHORT, {G1, 0, 0, 0}, true},
        {"4k3/8/8/8/8/8/8/4K1RR w K - 0 1", CASTLE_WHITE_SHORT, {H1, 0, 0, 0}, false},
        // The king beside its rook in the corner.
        {"rk5r/8/8/8/8/8/8/RK5R w HAha - 0 1", 15, {H1, A1, H8, A8}, true},
        {"r5kr/8/8/8/8/8/8/R5KR w KQkq - 0 1", 15, {H1, A1, H8, A8}, true},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen, true);
        EXPECT_EQ(b.castle_flags, c.flags) << c.fen;
        for (int right = 0; right < 4; right++) {
            if (c.flags & (1 << right)) {
                EXPECT_EQ(b.castling.rook[right], c.rooks[right]) << c.fen << " right " << right;
            }
        }
        EXPECT_EQ(b.castling.any_array, c.any_array) << c.fen;
        EXPECT_TRUE(board_is_consistent(b)) << c.fen;
    }
}

// The standard array read in Chess960 mode castles as in standard chess,
// with the same key: the book and the table see the same position.
TEST_F(Chess960, StandardArrayIsStandardChess) {
    Board& standard = board_of_fen(0, START_FEN);
    for (const char* field : {"KQkq", "HAha", "AHah"}) {
        std::string fen = std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w ") + field + " - 0 1";
        Board& b = board_of_fen(1, fen.c_str(), true);
        EXPECT_EQ(b.castle_flags, 15) << field;
        EXPECT_FALSE(b.castling.any_array) << field;
        EXPECT_EQ(b.key, standard.key) << field;
        EXPECT_EQ(std::memcmp(b.castling.keep, standard.castling.keep, sizeof b.castling.keep), 0) << field;
    }
    // Every square's rights as the standard table gives them.
    for (int i = 0; i < 64; i++) EXPECT_EQ(standard.castling.keep[i], castle_keep[index_to_square[i]]) << i;
}

TEST_F(Chess960DeathTest, RightsWithoutTheirPiecesAreBadFens) {
    // The castling field starts at character 24 where the ranks are written alike.
    const struct {
        const char* fen;
        int pos;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w X - 0 1", 24},     // no such letter
        {"4k3/8/8/8/8/8/8/R3K2R w Kk - 0 1", 25},    // Black has no rook
        {"4k3/8/8/8/8/8/8/R3K2R w B - 0 1", 24},     // no rook on b1
        {"4k3/8/8/8/8/8/8/R3K2R w E - 0 1", 24},     // the king's own file
        {"4k3/8/8/8/8/8/8/R3K2R w KH - 0 1", 25},    // the same wing twice
        {"4k3/8/8/8/8/8/8/R3K2R w HAx - 0 1", 26},   // the field does not end
        {"4k3/8/8/8/8/8/8/R3K2R w HA- - 0 1", 26},
        {"4k3/8/8/8/8/8/8/4K2R w Q - 0 1", 23},      // no rook on the queen's wing
        {"4k3/8/8/8/8/8/4K3/R6R w A - 0 1", 24},     // the king off its back rank
        {"4k3/8/8/8/8/8/8/r3K2R w A - 0 1", 24},     // the enemy's rook
    };
    for (const auto& c : cases) {
        std::string message = "board_from_fen\\(\\): bad FEN \\(pos=" + std::to_string(c.pos) + "\\)";
        EXPECT_EXIT(board_of_fen(0, c.fen, true), ::testing::ExitedWithCode(1), message) << c.fen;
        // From a GUI the same verdict comes back as a result, for an info string.
        FenResult r = board_read_fen(board_slot(1), c.fen, true);
        EXPECT_EQ(r.status, FEN_BAD) << c.fen;
        EXPECT_EQ(r.pos, c.pos) << c.fen;
    }
    // Without Chess960 the rook files are no castling letters at all.
    EXPECT_EXIT(board_of_fen(0, "4k3/8/8/8/8/8/8/R3K2R w HA - 0 1"), ::testing::ExitedWithCode(1),
                "board_from_fen\\(\\): bad FEN \\(pos=24\\)");
    FenResult r = board_read_fen(board_slot(1), "4k3/8/8/8/8/8/8/R3K2R w HA - 0 1");
    EXPECT_EQ(r.status, FEN_BAD);
    EXPECT_EQ(r.pos, 24);
    // A good field with an impossible position is that, not a bad FEN.
    EXPECT_EQ(board_read_fen(board_slot(1), "4k3/3P4/8/8/8/8/8/R3K2R w HA - 0 1", true).status, FEN_ILLEGAL);
}

TEST_F(Chess960, WhichCastlesAreLegal) {
    const struct {
        const char* what;
        const char* fen;
        std::vector<std::string> castles;
    } cases[] = {
        {"both wings, the short one trading king and rook", GBGB_WHITE, {"f1b1", "f1g1"}},
        {"the same for Black", GBGB_BLACK, {"f8b8", "f8g8"}},
        {"the g-file open to the enemy rook", "1r3kr1/8/8/8/8/8/8/1R3KR1 w GBgb - 0 1", {"f1b1"}},
        {"a knight on the king's way", "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R1N1KR1 w GBgb - 0 1", {"f1g1"}},
        {"a knight on the rook's way only", "3k4/8/8/8/8/8/8/RN1K4 w A - 0 1", {}},
        {"a square the king crosses attacked", "k3r3/8/8/8/8/8/8/1K5R w H - 0 1", {}},
        {"the king's destination attacked", "k5r1/8/8/8/8/8/8/1K5R w H - 0 1", {}},
        {"only the rook crosses the attacked b1", "1r4k1/8/8/8/8/8/8/R4K2 w A - 0 1", {"f1a1"}},
        {"a queen behind the rook sees c1 once it leaves", "3k4/8/8/8/8/8/8/qR1K3R w HB - 0 1", {"d1h1"}},
        {"the same for Black", "Qr1k3r/8/8/8/8/8/8/3K4 b hb - 0 1", {"d8h8"}},
        {"a rook behind the rook where the king stays", "Rrk3r1/8/8/8/8/8/8/3K4 b gb - 0 1", {"c8g8"}},
        {"the king already on g1", "4k3/8/8/8/8/8/8/6KR w H - 0 1", {"g1h1"}},
        {"the king on g1, f1 taken", "4k3/8/8/8/8/8/8/5BKR w H - 0 1", {}},
        {"the rook already on d1", "4k3/8/8/8/8/8/8/3RK3 w D - 0 1", {"e1d1"}},
        {"the rook on d1, the king crossing an attacked d1", "4k3/8/8/7b/8/8/8/3RK3 w D - 0 1", {}},
        {"king and rook trading d1 and c1", "3k4/8/8/8/8/8/8/2RK4 w C - 0 1", {"d1c1"}},
        {"the inner of two rooks", "4k3/8/8/8/8/8/8/4K1RR w G - 0 1", {"e1g1"}},
        {"in check", "4k3/8/8/8/8/8/5r2/1R3KR1 w GB - 0 1", {}},
        {"the standard array in Chess960 mode", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1a1", "e1h1"}},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen, true);
        EXPECT_EQ(legal_castles(b), c.castles) << c.what << ": " << c.fen;
    }
}

// After the castle the board is the one its FEN gives; taken back, the one
// before, field by field.
TEST_F(Chess960, MakeAndUnmakeWhereKingAndRookMeet) {
    const struct {
        const char* fen;
        const char* move;
        const char* after;
    } cases[] = {
        {GBGB_WHITE, "f1g1", "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3RK1 b gb - 1 1"},
        {GBGB_WHITE, "f1b1", "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/2KR2R1 b gb - 1 1"},
        {GBGB_BLACK, "f8b8", "2kr2r1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GB - 1 2"},
        {"4k3/8/8/8/8/8/8/6KR w H - 0 1", "g1h1", "4k3/8/8/8/8/8/8/5RK1 b - - 1 1"},
        {"3k4/8/8/8/8/8/8/2RK4 w C - 0 1", "d1c1", "3k4/8/8/8/8/8/8/2KR4 b - - 1 1"},
        {"4k3/8/8/8/8/8/8/3RK3 w D - 0 1", "e1d1", "4k3/8/8/8/8/8/8/2KR4 b - - 1 1"},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen, true);
        Board& before = board_slot(1);
        board_clone(before, b);
        Move m = move_parse(c.move, b);
        ASSERT_TRUE(move_is_castle(m)) << c.fen << " " << c.move;
        UndoRecord u;
        move_make(b, m, u);
        Board& expected = board_of_fen(2, c.after, true);
        EXPECT_EQ(std::memcmp(b.square, expected.square, sizeof b.square), 0) << c.fen << " " << c.move;
        EXPECT_EQ(b.castle_flags, expected.castle_flags) << c.fen << " " << c.move;
        EXPECT_EQ(b.key, expected.key) << c.fen << " " << c.move;
        EXPECT_EQ(board_diff_fresh(b), "") << c.fen << " " << c.move;
        move_unmake(b, m, u);
        EXPECT_EQ(board_diff(b, before), "") << c.fen << " " << c.move;
    }
}

TEST_F(Chess960, MoveTextBothWays) {
    const struct {
        const char* fen;
        bool chess960;
        const char* text;
        bool castle;
        const char* written;  // how the parsed move is written back
    } cases[] = {
        {GBGB_WHITE, true, "f1g1", true, "f1g1"},
        {GBGB_WHITE, true, "f1b1", true, "f1b1"},
        {GBGB_BLACK, true, "f8b8", true, "f8b8"},
        {GBGB_WHITE, true, "f1e1", false, "f1e1"},
        {"4k3/8/8/8/8/8/8/6KR w H - 0 1", true, "g1h1", true, "g1h1"},
        // The standard array: king takes rook in Chess960, the two-file step
        // otherwise; each mode's other form is a plain king move.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1h1", true, "e1h1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1a1", true, "e1a1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1g1", false, "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1g1", true, "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1h1", false, "e1h1"},
        // A rook without its right is no castle.
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", true, "e1h1", false, "e1h1"},
    };
    for (const auto& c : cases) {
        Board& b = board_of_fen(0, c.fen, c.chess960);
        Move m = move_parse(c.text, b);
        EXPECT_EQ(move_is_castle(m), c.castle) << c.fen << " " << c.text;
        EXPECT_EQ(text_for(b, m), c.written) << c.fen << " " << c.text;
    }
    // The castle keeps its encoding, the king's step to the g- or c-file, so
    // the standard array's castles are the same moves in either mode.
    Board& plain = board_of_fen(0, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    Board& chess960 = board_of_fen(1, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true);
    EXPECT_EQ(move_parse("e1g1", plain), move_parse("e1h1", chess960));
    EXPECT_EQ(move_parse("e1c1", plain), move_parse("e1a1", chess960));
}

}  // namespace
