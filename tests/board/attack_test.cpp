// Attack, pin, checker, legality, gives-check and mate tests: agreement with
// reference answers over the perft suite and its one-ply successors, plus the
// positions where a shortcut in these tests would go wrong.
#include <gtest/gtest.h>

#include "movegen_test_support.h"

namespace {

// Pinned by the reference: the piece is the first one seen from its king along
// a line, and the next one beyond it is an enemy slider moving on such lines.
bool reference_pinned(const Board& b, Square sq, int colour) {
    Square king = board_king(b, colour);
    int df = square_file(sq) - square_file(king);
    int dr = square_row(sq) - square_row(king);
    bool diagonal = df == dr || df == -dr;
    if (sq == king || !(diagonal || df == 0 || dr == 0)) return false;
    int step = mg_sign(df) + 16 * mg_sign(dr);
    Square s = king + step;
    while (b.square[s] == EMPTY) s += step;
    if (s != sq) return false;
    s += step;
    while (b.square[s] == EMPTY) s += step;
    Piece p = b.square[s];
    return piece_has_side(p, colour ^ 1) && (p & (diagonal ? PIECE_FLAG_BISHOP : PIECE_FLAG_ROOK));
}

TEST(Attack, SquareAttackedByAgreesWithReferenceOnEverySquare) {
    int tested = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        for (int i = 0; i < 64; ++i) {
            Square sq = index_to_square[i];
            for (int colour = 0; colour < 2; ++colour) {
                ASSERT_EQ(square_attacked_by(b, sq, colour), mg_naive_attacked(b, sq, colour))
                    << where << " square " << i << " colour " << colour;
                ++tested;
            }
        }
    });
    EXPECT_GT(tested, 100000);
}

TEST(Attack, PinsAndCheckersAgreeWithReference) {
    int checked_positions = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        for (int i = 0; i < 64; ++i) {
            Square sq = index_to_square[i];
            Piece p = b.square[sq];
            if (p == EMPTY || (p & PIECE_FLAG_KING)) continue;
            int colour = piece_side(p);
            ASSERT_EQ(square_is_pinned(b, sq, colour), reference_pinned(b, sq, colour)) << where << " square " << i;
        }
        // Checkers: enemy pawns first, then the enemy piece list in its order.
        int me = b.turn;
        Square king = board_king(b, me);
        std::vector<Square> expected;
        for (int i = 0; i < 64; ++i) {
            Square sq = index_to_square[i];
            if (b.square[sq] == pawn_of[me ^ 1] && mg_naive_attacks(b, sq, king)) expected.push_back(sq);
        }
        std::sort(expected.begin(), expected.end(), [&](Square x, Square y) { return x - king > y - king; });
        for (const int* q = b.piece_list[me ^ 1]; *q; ++q)
            if (mg_naive_attacks(b, *q, king)) expected.push_back(*q);
        CheckerSet cs;
        checkers_compute(b, cs);
        ASSERT_EQ(cs.count, static_cast<int>(expected.size())) << where;
        EXPECT_EQ(board_in_check(b), cs.count > 0) << where;
        for (int k = 0; k < cs.count; ++k) {
            EXPECT_EQ(cs.square[k], expected[k]) << where;
            Piece p = b.square[cs.square[k]];
            bool slider = !piece_is_pawn(p) && (p & (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK));
            int df = square_file(cs.square[k]) - square_file(king);
            int dr = square_row(cs.square[k]) - square_row(king);
            EXPECT_EQ(cs.step[k], slider ? mg_sign(df) + 16 * mg_sign(dr) : 0) << where;
        }
        EXPECT_EQ(cs.square[cs.count], 0) << where;
        EXPECT_EQ(cs.step[cs.count], 0) << where;
        if (cs.count > 0) ++checked_positions;
    });
    EXPECT_GT(checked_positions, 100);  // the evasion paths were really exercised
}

TEST(Attack, LegalityTestAgreesWithPlayingTheMove) {
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        if (board_in_check(b)) return;  // evasions are generated legal instead
        MoveList all;
        movegen_all(all, b);
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            ASSERT_EQ(move_is_legal(m, b), mg_reference_legal(m, b)) << where << " move " << mg_text(m);
        }
    });
}

TEST(Attack, GivesCheckAgreesWithPlayingTheMove) {
    int checking = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList all;
        movegen_all(all, b);
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            bool expected = mg_reference_gives_check(m, b);
            ASSERT_EQ(move_gives_check(m, b), expected) << where << " move " << mg_text(m);
            checking += expected;
        }
    });
    EXPECT_GT(checking, 1000);
}

TEST(Attack, CheckmateMeansInCheckWithoutLegalMove) {
    int mates = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        bool expected = board_in_check(b) && mg_reference_legal_moves(b).empty();
        ASSERT_EQ(board_is_checkmate(b), expected) << where;
        mates += expected;
    });
    EXPECT_GT(mates, 0);
}

struct LegalityCase {
    const char* name;
    const char* fen;
    std::vector<std::string> legal;    // moves that must pass the legality test
    std::vector<std::string> illegal;  // generated moves that must fail it
};

TEST(Attack, LegalityEdgeCases) {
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
        ASSERT_FALSE(board_in_check(*b)) << c.name;
        MoveList all;
        movegen_all(all, *b);
        for (const std::string& t : c.legal) {
            Move m = mg_find(all, t);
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

TEST(Attack, GivesCheckEdgeCases) {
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
        Move m = mg_find(all, c.move);
        ASSERT_NE(m, MOVE_NONE) << c.name;
        EXPECT_EQ(move_gives_check(m, *b), c.check) << c.name;
        EXPECT_EQ(mg_reference_gives_check(m, *b), c.check) << c.name << " (reference)";
    }
}

TEST(Attack, DoubleCheckByKnightAndBishop) {
    // The knight on g6 has just uncovered the bishop on b2.
    auto b = mg_board("7k/8/6N1/8/8/8/1B6/K7 b - - 0 1");
    CheckerSet cs;
    checkers_compute(*b, cs);
    ASSERT_EQ(cs.count, 2);
    EXPECT_EQ(cs.square[0], 0x55);  // the bishop precedes the knight in the piece list
    EXPECT_EQ(cs.step[0], -17);     // from the king towards the bishop
    EXPECT_EQ(cs.square[1], 0x9A);
    EXPECT_EQ(cs.step[1], 0);
    EXPECT_EQ(cs.square[2], 0);
}

TEST(Attack, KingIsCornered) {
    struct Case {
        const char* fen;
        int colour;
        bool cornered;
    };
    const Case cases[] = {
        {"k7/2R5/8/8/8/8/8/K7 b - - 0 1", BLACK, false},  // b8 is free
        {"k7/1R6/8/8/8/8/8/K6R b - - 0 1", BLACK, false},
        {"k7/8/1Q6/8/8/8/8/K7 b - - 0 1", BLACK, true},
        {"kn6/1r6/8/8/8/8/8/K6R b - - 0 1", BLACK, false},
        {"kn6/1r6/1B6/8/8/8/8/K7 b - - 0 1", BLACK, true},  // own pieces and a guarded a7
        {"kn6/pr6/8/8/8/8/8/K7 b - - 0 1", BLACK, false},  // a pawn of its own: never cornered
        {"1k6/8/1Q6/8/8/8/8/K7 b - - 0 1", BLACK, false},  // not on a corner square
        {"kn6/r7/8/8/8/8/8/2K4R b - - 0 1", BLACK, false},
        {"kn6/rR6/8/8/8/8/8/2K5 b - - 0 1", BLACK, false},
        {"knR5/rb6/8/8/8/8/8/2K5 b - - 0 1", BLACK, true},
        {"7K/8/8/8/8/8/8/k7 w - - 0 1", WHITE, false},
        {"6rK/6r1/8/8/8/8/8/k7 w - - 0 1", WHITE, true},  // both enemy rooks are guarded
        {"5r1K/6P1/8/8/8/8/8/k7 w - - 0 1", WHITE, false},
    };
    for (const Case& c : cases) {
        auto b = mg_board(c.fen);
        EXPECT_EQ(king_is_cornered(*b, c.colour), c.cornered) << c.fen;
    }
}

}  // namespace
