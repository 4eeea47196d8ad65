// Each generator against the full generator and against reference answers
// obtained by playing moves, over the perft suite and its one-ply successors;
// then the generation orders and the positions that trip up shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "movegen_test_support.h"

namespace {

// Compares the generators with one another and with answers found by making a move, testing
// whether a king's square is attacked and taking the move back. The suite-wide tests pass a lambda
// to mg_for_each_position, which calls it on one shared board per suite position, so the lambda
// must leave that board as it found it. Move lists are sorted before comparing where order is free
// and compared as they stand where order is part of the contract. The last tests fix exact orders
// on small boards as move text. Castles count as neither quiet nor tactical here.
bool is_quiet(Move m, const Board& b) { return !move_is_tactical(m, b) && !move_is_castle(m); }

TEST(Movegen, CapturesQuietsEnPassantAndCastlesMakeUpAllMoves) {
    // A failed ASSERT returns from the lambda only, so the remaining positions still run and
    // report their own failures.
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList all, captures, quiets, rest;
        movegen_all(all, b);
        movegen_captures(captures, b);
        movegen_quiets(quiets, b);
        // The en passant and castle generators both append to this list, so its count has to start
        // at zero.
        rest.count = 0;
        if (b.en_passant_square) movelist_add_en_passant(rest, b, b.en_passant_square);
        movegen_castles(rest, b);
        for (int i = 0; i < captures.count; ++i)
            ASSERT_TRUE(move_is_tactical(captures.moves[i], b)) << where << " " << mg_text(captures.moves[i]);
        for (int i = 0; i < quiets.count; ++i)
            ASSERT_TRUE(is_quiet(quiets.moves[i], b)) << where << " " << mg_text(quiets.moves[i]);
        std::vector<Move> parts = mg_moves(captures);
        for (Move m : mg_moves(quiets)) parts.push_back(m);
        for (Move m : mg_moves(rest)) parts.push_back(m);
        std::vector<Move> expected = mg_sorted(mg_moves(all));
        // Sorting drops the order but keeps repeats, so a move offered by two of the partial
        // generators makes parts longer than expected and fails here.
        ASSERT_EQ(mg_sorted(parts), expected) << where;
        // A move repeated both in movegen_all and in one of the parts would pass the comparison
        // above; equal neighbours in the sorted list expose it.
        ASSERT_TRUE(std::adjacent_find(expected.begin(), expected.end()) == expected.end()) << where << " duplicate";
    });
}

TEST(Movegen, LegalListIsTheLegalSubsetOfAllMoves) {
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList legal;
        movegen_legal(legal, b);
        std::vector<Move> expected = mg_reference_legal_moves(b);
        if (board_in_check(b)) {
            // In check only the set of moves has to match; the order is left free.
            ASSERT_EQ(mg_sorted(mg_moves(legal)), mg_sorted(expected)) << where;
        } else {
            ASSERT_EQ(mg_moves(legal), expected) << where;  // same order as movegen_all
        }
    });
}

TEST(Movegen, EvasionsInCheck) {
    // Counts the positions that were really in check, so the test cannot pass by returning early
    // everywhere.
    int positions = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        CheckerSet cs;
        checkers_compute(b, cs);
        if (cs.count == 0) return;
        ++positions;
        std::vector<Move> legal = mg_sorted(mg_reference_legal_moves(b));
        MoveList strict, loose, unused;
        // The fourth argument turns the legality filter on. The fifth asks only whether an evasion
        // exists: the answer is then the return value, and the list is not looked at.
        movegen_evasions(strict, b, cs, true, false);
        ASSERT_EQ(mg_sorted(mg_moves(strict)), legal) << where;
        EXPECT_EQ(movegen_evasions(unused, b, cs, true, true), !legal.empty()) << where;

        // Without the legality filter: pseudo-legal moves that still include every legal one.
        EXPECT_FALSE(movegen_evasions(loose, b, cs, false, false)) << where;
        EXPECT_EQ(movegen_evasions(unused, b, cs, false, true), loose.count > 0) << where;
        MoveList all;
        movegen_all(all, b);
        std::vector<Move> pseudo = mg_sorted(mg_moves(all));
        std::vector<Move> filtered;
        for (int i = 0; i < loose.count; ++i) {
            Move m = loose.moves[i];
            // The binary search relies on pseudo being sorted by the same ordering of Move.
            ASSERT_TRUE(std::binary_search(pseudo.begin(), pseudo.end(), m)) << where << " " << mg_text(m);
            if (mg_reference_legal(m, b)) filtered.push_back(m);
        }
        // Equality after filtering shows that the loose list left out no legal move and held none
        // twice.
        ASSERT_EQ(mg_sorted(filtered), legal) << where;
        // One capture or block cannot answer two checkers, so even the unfiltered list may hold
        // king moves only.
        if (cs.count == 2) {
            for (int i = 0; i < loose.count; ++i)
                EXPECT_EQ(move_from(loose.moves[i]), board_king(b, b.turn)) << where << " double check";
        }
    });
    EXPECT_GT(positions, 100);
}

TEST(Movegen, QuietChecksAreTheQuietMovesThatCheck) {
    int found = 0;
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList all, checks;
        movegen_all(all, b);
        movegen_quiet_checks(checks, b);
        // A king stepping next to the other king "checks" it, but that move is
        // illegal and no checking generator offers it.
        Square their_king = board_king(b, b.turn ^ 1);
        std::vector<Move> expected;
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            if (move_from(m) == board_king(b, b.turn) && king_distance(move_to(m), their_king) == 1) continue;
            // No legality test is applied, so a pinned piece's quiet check is expected too, while
            // a castle that checks is left out by is_quiet.
            if (is_quiet(m, b) && mg_reference_gives_check(m, b)) expected.push_back(m);
        }
        std::vector<Move> got = mg_sorted(mg_moves(checks));
        // A move can check directly and uncover another checker at the same time; it must still be
        // listed once.
        ASSERT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << where << " duplicate";
        ASSERT_EQ(got, mg_sorted(expected)) << where;
        // The search breaks ties by list position: one piece's checks keep
        // the order of its moves in the full list (rays nearest first).
        std::vector<Move> in_all_order;
        for (int i = 0; i < all.count; ++i)
            if (std::binary_search(got.begin(), got.end(), all.moves[i])) in_all_order.push_back(all.moves[i]);
        // Order is compared one piece at a time, so the generator may visit the pieces in a
        // different sequence from movegen_all.
        for (Square from : std::vector<Square>(b.piece_list[b.turn], b.piece_list[b.turn] + b.piece_count[b.turn])) {
            auto of_from = [&](const std::vector<Move>& moves) {
                std::vector<Move> kept;
                for (Move m : moves)
                    if (move_from(m) == from) kept.push_back(m);
                return kept;
            };
            ASSERT_EQ(of_from(mg_moves(checks)), of_from(in_all_order)) << where;
        }
        found += checks.count;
    });
    // Keeps the comparison from passing on empty lists alone.
    EXPECT_GT(found, 1000);
}

TEST(Movegen, AddIfCheckAppendsExactlyTheCheckingMoves) {
    mg_for_each_position(mg_suite_fens(), [&](Board& b, const std::string& where) {
        MoveList all, checks;
        movegen_all(all, b);
        checks.count = 0;
        std::vector<Move> expected;
        // No kind of move is skipped here: captures, promotions, en passant, castles and king
        // steps must all agree with the reference.
        for (int i = 0; i < all.count; ++i) {
            movelist_add_if_check(checks, all.moves[i], b);
            if (mg_reference_gives_check(all.moves[i], b)) expected.push_back(all.moves[i]);
        }
        // Left unsorted, because each accepted move has to land at the end of the list in the
        // order of the calls.
        ASSERT_EQ(mg_moves(checks), expected) << where;
    });
}

TEST(Movegen, StartPositionOrder) {
    auto b = mg_board(START_FEN);
    MoveList all;
    movegen_all(all, *b);
    // Only knights and pawns can move: 4 knight moves, then 8 pawns with the single push before
    // the double, 20 in all.
    std::vector<std::string> expected = {"b1a3", "b1c3", "g1f3", "g1h3"};
    for (char f = 'a'; f <= 'h'; ++f) {
        expected.push_back(std::string(1, f) + "2" + f + "3");
        expected.push_back(std::string(1, f) + "2" + f + "4");
    }
    EXPECT_EQ(mg_texts(all), expected);
}

TEST(Movegen, GenerationOrders) {
    struct Case {
        const char* name;
        const char* fen;
        void (*generate)(MoveList&, const Board&);
        std::vector<std::string> expected;
    };
    // In the first case the b7 pawn can take on a8, take on c8 or push to b8, each with four
    // pieces, giving 12 moves. The plain push is among them, so movegen_captures owns every
    // promotion, and the quiets case accordingly expects nothing from its b7 pawn. In the castle
    // cases a rook on f8 covers f1, which the king crosses, but a rook on b8 covers only b1, which
    // just the rook crosses.
    const Case cases[] = {
        {"captures: promotions queen, knight, rook, bishop; left capture before the push",
         "r1b1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", movegen_captures,
         {"b7a8q", "b7a8n", "b7a8r", "b7a8b", "b7c8q", "b7c8n", "b7c8r", "b7c8b", "b7b8q", "b7b8n", "b7b8r", "b7b8b"}},
        {"captures: empty c8 gives the push promotions after the capture", "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
         movegen_captures, {"b7a8q", "b7a8n", "b7a8r", "b7a8b", "b7b8q", "b7b8n", "b7b8r", "b7b8b"}},
        {"all: king steps in step order, then pawn captures left, right, push, double push",
         "4k3/8/8/8/8/2p1p3/3P4/4K3 w - - 0 1", movegen_all,
         {"e1d1", "e1f1", "e1e2", "e1f2", "d2c3", "d2e3", "d2d3", "d2d4"}},
        {"all: en passant from the right of the target first, castles short before long",
         "4k3/8/8/2PpP3/8/8/8/R3K2R w KQ d6 0 1", movegen_all,
         {"e1d1", "e1f1", "e1d2", "e1e2", "e1f2", "a1b1", "a1c1", "a1d1", "a1a2", "a1a3", "a1a4", "a1a5", "a1a6",
          "a1a7", "a1a8", "h1g1", "h1f1", "h1h2", "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8", "c5c6", "e5e6",
          "e5d6", "c5d6", "e1g1", "e1c1"}},
        {"quiets: rook rays in step order, pawn pushes, nothing for a pawn on the seventh",
         "4k3/1P6/8/8/8/8/4P3/R3K3 w - - 0 1", movegen_quiets,
         {"e1d1", "e1f1", "e1d2", "e1f2", "a1b1", "a1c1", "a1d1", "a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7",
          "a1a8", "e2e3", "e2e4"}},
        {"castles: through an attacked f1 is not generated, long still is", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1",
         movegen_castles, {"e1c1"}},
        {"castles: an attacked b1 does not stop the long castle", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
         movegen_castles, {"e1g1", "e1c1"}},
        {"castles: black, d8 attacked", "r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", movegen_castles, {"e8g8"}},
    };
    for (const Case& c : cases) {
        auto b = mg_board(c.fen);
        MoveList list;
        // movegen_castles adds to whatever the list already holds, so each case starts from zero.
        list.count = 0;
        c.generate(list, *b);
        EXPECT_EQ(mg_texts(list), c.expected) << c.name;
    }
}

TEST(Movegen, EvasionEdgeCases) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<std::string> expected;  // legal evasions in generation order
    };
    // King steps come in ascending square order: from e4 the row below, then d4 and f4, then the
    // row above. In the blocking case the a5 bishop checks through b4, c3 and d2. The e4 rook
    // could reach b4 but would open the file to the e8 rook, so only f1d2, c2c3 and b2b4 block. In
    // the last case d5e6 would remove the checking pawn from e5 and open the line from g7 to d4.
    const Case cases[] = {
        {"double check: king moves only, though the rook could take the rook", "4k3/8/8/8/8/5n2/8/R3K2r w - - 0 1",
         {"e1e2", "e1f2"}},
        {"no retreat along the checking rook's file", "4r2k/8/8/8/8/8/4K3/8 w - - 0 1",
         {"e2d1", "e2f1", "e2d2", "e2f2", "e2d3", "e2f3"}},
        {"king steps, then en passant of the checking pawn", "7k/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
         {"e4d3", "e4e3", "e4f3", "e4d4", "e4f4", "e4d5", "e4f5", "e5d6"}},
        {"blocks by a knight, a single push and a double push; the pinned rook may not block",
         "4r2k/8/8/b7/4R3/8/1PP5/4KN2 w - - 0 1", {"e1d1", "e1e2", "e1f2", "f1d2", "c2c3", "b2b4"}},
        {"pawn captures of the checker, the pawn to its right first, as promotions",
         "1n2k3/P1P5/2K5/8/8/8/8/8 w - - 0 1",
         {"c6b5", "c6c5", "c6d5", "c6b6", "c6d6", "c6b7", "c7b8q", "c7b8n", "c7b8r", "c7b8b", "a7b8q", "a7b8n",
          "a7b8r", "a7b8b"}},
        {"en passant that would open the king's diagonal through the captured pawn",
         "7k/6b1/8/3Pp3/3K4/8/8/8 w - e6 0 1", {"d4c3", "d4d3", "d4e3", "d4c4", "d4e4", "d4c5"}},
    };
    for (const Case& c : cases) {
        auto b = mg_board(c.fen);
        CheckerSet cs;
        checkers_compute(*b, cs);
        // Makes sure the position really is a check before movegen_evasions is given its checkers.
        ASSERT_GT(cs.count, 0) << c.name;
        MoveList list;
        movegen_evasions(list, *b, cs, true, false);
        EXPECT_EQ(mg_texts(list), c.expected) << c.name;
    }
}

}  // namespace
