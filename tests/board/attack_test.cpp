// Attack, pin, checker and cornered-king tests: agreement with reference
// answers over the perft suite and its one-ply successors, plus the positions
// where a shortcut in these tests would go wrong.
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
        PinSet pins[2];
        pins_compute(b, WHITE, pins[WHITE]);
        pins_compute(b, BLACK, pins[BLACK]);
        int pinned[2] = {0, 0};
        for (int i = 0; i < 64; ++i) {
            Square sq = index_to_square[i];
            Piece p = b.square[sq];
            if (p == EMPTY || (p & PIECE_FLAG_KING)) continue;
            int colour = piece_side(p);
            bool expected = reference_pinned(b, sq, colour);
            ASSERT_EQ(square_is_pinned(b, sq, colour), expected) << where << " square " << i;
            // The pin set lists the same pieces, each with its step towards the king.
            const PinSet& set = pins[colour];
            int k = static_cast<int>(std::find(set.square, set.square + set.count, sq) - set.square);
            ASSERT_EQ(k < set.count, expected) << where << " square " << i << " in the pin set";
            if (!expected) continue;
            ++pinned[colour];
            Square king = board_king(b, colour);
            EXPECT_EQ(set.step[k], mg_sign(square_file(king) - square_file(sq)) +
                                       16 * mg_sign(square_row(king) - square_row(sq)))
                << where << " square " << i;
        }
        EXPECT_EQ(pins[WHITE].count, pinned[WHITE]) << where;
        EXPECT_EQ(pins[BLACK].count, pinned[BLACK]) << where;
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

// After a move the checkers come from its squares; after a pass, castling or
// en passant from the scan. Every kind of move of the suite is played.
TEST(Attack, CheckersAfterAMoveAgreeWithTheFullScan) {
    int double_checks = 0, discovered = 0;
    auto expect_same = [](const Board& b, const std::string& where) {
        CheckerSet got, scanned;
        checkers_compute(b, got);
        checkers_scan(b, scanned);
        ASSERT_EQ(got.count, scanned.count) << where;
        for (int k = 0; k <= scanned.count; ++k) {
            ASSERT_EQ(got.square[k], scanned.square[k]) << where << " checker " << k;
            ASSERT_EQ(got.step[k], scanned.step[k]) << where << " checker " << k;
        }
    };
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList legal;
        movegen_legal(legal, b);
        for (int i = 0; i < legal.count; ++i) {
            Move m = legal.moves[i];
            UndoRecord u;
            move_make(b, m, u);
            expect_same(b, where + " move " + mg_text(m));
            CheckerSet cs;
            checkers_scan(b, cs);
            double_checks += cs.count == 2;
            discovered += cs.count > 0 && cs.square[0] != move_to(m);
            if (cs.count == 0) {
                NullUndoRecord nu;
                move_make_null(b, nu);
                expect_same(b, where + " move " + mg_text(m) + " then a pass");
                move_unmake_null(b, nu);
            }
            move_unmake(b, m, u);
        }
    });
    EXPECT_GT(double_checks, 10);
    EXPECT_GT(discovered, 10);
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
