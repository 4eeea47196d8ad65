// Legality, gives-check and mate tests: agreement with playing the move over
// the perft suite and its one-ply successors, plus the positions where a
// shortcut in these tests would go wrong.
#include <gtest/gtest.h>

#include "movegen_test_support.h"

namespace {

TEST(Legal, LegalityTestAgreesWithPlayingTheMove) {
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        // This leaves the lambda, not the test, so just the one position is skipped.
        if (board_in_check(b)) return;  // evasions are generated legal instead
        MoveList all;
        movegen_all(all, b);
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            ASSERT_EQ(move_is_legal(m, b), mg_reference_legal(m, b)) << where << " move " << mg_text(m);
        }
    });
}

// Positions in check are kept here and the moves are not filtered for legality, so
// move_gives_check must also be right for a move that exposes the mover's own king.
TEST(Legal, GivesCheckAgreesWithPlayingTheMove) {
    int checking = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList all;
        movegen_all(all, b);
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            bool expected = mg_reference_gives_check(m, b);
            ASSERT_EQ(move_gives_check(m, b), expected) << where << " move " << mg_text(m);
            // A bool adds 0 or 1, so this counts the checking moves for the test after the loop.
            checking += expected;
        }
    });
    // Without a lower bound the test could pass on positions that hardly ever give check, where
    // answering false each time would agree too.
    EXPECT_GT(checking, 1000);
}

TEST(Legal, CheckmateMeansInCheckWithoutLegalMove) {
    int mates = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        // The check comes first: it tells mate from stalemate, which has no legal move either, and
        // it saves building the reference move list for positions not in check.
        bool expected = board_in_check(b) && mg_reference_legal_moves(b).empty();
        ASSERT_EQ(board_is_checkmate(b), expected) << where;
        mates += expected;
    });
    EXPECT_GT(mates, 0);
}

// Both lists name moves the generator must produce. A move that is missing fails the test by
// itself, so "refused" is never confused with "not generated". Either list may be empty.
struct LegalityCase {
    const char* name;
    const char* fen;
    std::vector<std::string> legal;    // moves that must pass the legality test
    std::vector<std::string> illegal;  // generated moves that must fail it
};

// The en passant case is the one a plain pin test misses: b5xc6 takes both b5 and c5 off the fifth
// rank, so the king on a5 faces the rook on h5, although neither pawn is pinned alone. Without
// that rook the same capture is legal.
TEST(Legal, LegalityEdgeCases) {
    const LegalityCase cases[] = {
        {"rook pinned on a file moves only along it, capture of the pinner included",
         "4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1",
         {"e2e3", "e2e7", "e2e8"},
         {"e2d2", "e2a2", "e2h2", "e2f2"}},
        {"bishop pinned on a file cannot move", "4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1", {}, {"e2d3", "e2f3", "e2d1", "e2f1"}},
        {"knight shielding its king from a rook", "4r2k/8/8/8/4N3/8/8/4K3 w - - 0 1", {"e1d1", "e1f2"},
         {"e4c3", "e4c5", "e4d2", "e4d6", "e4f2", "e4f6", "e4g3", "e4g5"}},
        {"en passant that bares the king on the rank", "8/8/8/KPp4r/8/8/8/7k w - c6 0 1", {"b5b6", "a5a6"},
         {"b5c6"}},
        {"en passant with nothing behind is fine", "8/8/8/KPp5/8/8/8/7k w - c6 0 1", {"b5c6"}, {}},
        {"king may not step onto a square the enemy king guards", "8/8/8/8/8/3k4/8/4K3 w - - 0 1",
         {"e1d1", "e1f1", "e1f2"},
         {"e1d2", "e1e2"}},
        {"castling into an attacked g1 is generated and refused", "4k1r1/8/8/8/8/8/8/4K2R w K - 0 1", {"e1f1"},
         {"e1g1"}},
    };
    for (const LegalityCase& c : cases) {
        auto b = mg_board(c.fen);
        // The illegal lists need a side to move that is not in check, as evasions come out of the
        // generator already legal.
        ASSERT_FALSE(board_in_check(*b)) << c.name;
        MoveList all;
        movegen_all(all, *b);
        for (const std::string& t : c.legal) {
            Move m = mg_find(all, t);
            // Stops before MOVE_NONE can reach move_is_legal, which expects a generated move.
            ASSERT_NE(m, MOVE_NONE) << c.name << ": " << t << " not generated";
            EXPECT_TRUE(move_is_legal(m, *b)) << c.name << ": " << t;
        }
        for (const std::string& t : c.illegal) {
            Move m = mg_find(all, t);
            ASSERT_NE(m, MOVE_NONE) << c.name << ": " << t << " not generated";
            EXPECT_FALSE(move_is_legal(m, *b)) << c.name << ": " << t;
        }
    }
}

// Each case has its own source of check: the moved piece, a line opened behind it, the castled
// rook (h1 to f1 against a king on f8), or a line opened by en passant. In the a4 to h4 case the
// capture clears d4 and e4 together, so looking at one of the two squares would still find a
// blocker.
TEST(Legal, GivesCheckEdgeCases) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        bool check;
    };
    const Case cases[] = {
        {"pawn push uncovers a bishop", "7k/8/8/8/8/2P5/1B6/K7 w - - 0 1", "c3c4", true},
        {"pawn push along the file it blocks uncovers nothing", "4k3/8/8/8/4P3/8/8/K3R3 w - - 0 1", "e4e5", false},
        {"king blocker stepping along the line uncovers nothing", "4k3/8/8/8/8/8/4K3/4R3 w - - 0 1", "e2e3", false},
        {"king blocker leaving the line uncovers the rook", "4k3/8/8/8/8/8/4K3/4R3 w - - 0 1", "e2d3", true},
        {"rook blocker of a diagonal uncovers it moving along its file", "7k/8/8/8/3R4/8/1B6/K7 w - - 0 1", "d4d7",
         true},
        {"bishop blocker on a rook line uncovers it", "4k3/8/8/4B3/8/8/8/K3R3 w - - 0 1", "e5c3", true},
        {"knight move far from the king", "4k3/8/8/8/8/8/8/K2N4 w - - 0 1", "d1f2", false},
        {"knight gives a direct check from c7", "4k3/8/8/1N6/8/8/8/K7 w - - 0 1", "b5c7", true},
        {"castling checks with the rook", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true},
        {"promotion checks with the new queen", "3k4/6P1/8/8/8/8/8/K7 w - - 0 1", "g7g8q", true},
        {"underpromotion to a knight checks", "8/4k1P1/8/8/8/8/8/K7 w - - 0 1", "g7g8n", true},
        {"en passant opening the rank towards the king", "8/8/8/8/r2pP2K/8/8/k7 b - e3 0 1", "d4e3", true},
        {"en passant opening the capturer's diagonal", "8/8/5K2/8/3pP3/8/8/b6k b - e3 0 1", "d4e3", true},
        {"en passant without a line behind", "8/8/8/8/3pP3/8/8/K6k b - e3 0 1", "d4e3", false},
        {"en passant opening the file of the captured pawn", "4k3/8/8/3pP3/8/8/8/K3R3 w - d6 0 1", "e5d6", true},
    };
    for (const Case& c : cases) {
        auto b = mg_board(c.fen);
        MoveList all;
        movegen_all(all, *b);
        // The text carries the promotion letter, so g7g8q and g7g8n find different moves.
        Move m = mg_find(all, c.move);
        ASSERT_NE(m, MOVE_NONE) << c.name;
        EXPECT_EQ(move_gives_check(m, *b), c.check) << c.name;
        // The expected values are written by hand, so this also tests the reference that the
        // suite-wide test relies on.
        EXPECT_EQ(mg_reference_gives_check(m, *b), c.check) << c.name << " (reference)";
    }
}

}  // namespace
