// Static exchange evaluation: hand-worked exchanges, and agreement with a
// brute-force exchange that really plays the captures on constructed squares.
#include <gtest/gtest.h>

#include <random>

#include "board/see.h"
#include "movegen_test_support.h"

namespace {

int see_of(const std::string& fen, const std::string& move) {
    auto b = mg_board(fen);
    MoveList all;
    movegen_all(all, *b);
    Move m = mg_find(all, move);
    EXPECT_NE(m, MOVE_NONE) << fen << " " << move;
    return see_of_move(m, *b);
}

TEST(See, HandWorkedExchanges) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        int value;
    };
    const Case cases[] = {
        {"pawn takes a knight defended by a pawn", "6k1/8/4p3/3n4/4P3/8/8/6K1 w - - 0 1", "e4d5", 225},
        {"queen takes a pawn defended by a pawn", "6k1/8/4p3/3p4/8/8/8/3Q2K1 w - - 0 1", "d1d5", -900},
        {"rook takes a rook with the queen behind it", "4r2k/8/4r3/8/8/8/4R3/K3Q3 w - - 0 1", "e2e6", 500},
        {"undefended rook", "7k/8/4r3/8/8/8/4R3/K7 w - - 0 1", "e2e6", 500},
        {"rook takes a defended rook, nothing behind", "4r2k/8/4r3/8/8/8/4R3/K7 w - - 0 1", "e2e6", 0},
        {"quiet queen move onto a square a pawn guards", "6k1/8/8/4p3/8/8/8/3Q2K1 w - - 0 1", "d1d4", -1000},
        {"quiet move onto a safe square", "6k1/8/8/8/8/8/8/3Q2K1 w - - 0 1", "d1d4", 0},
        {"capture promotion, then the new queen is taken", "r6k/1P6/1n6/8/8/8/8/2K5 w - - 0 1", "b7a8q", 400},
        {"underpromotion by capture, the knight is taken", "r6k/1P6/1n6/8/8/8/8/2K5 w - - 0 1", "b7a8n", 500 + 225 - 325},
        {"quiet promotion onto a guarded square", "1r5k/P7/8/8/8/8/8/2K5 w - - 0 1", "a7a8q", -100},
        {"a recapturing pawn promotes on the square", "3r3k/2P5/4n3/8/8/8/8/K2R4 w - - 0 1", "d1d8", 500},
        {"king takes a defended pawn", "4k3/8/8/8/6b1/8/4p3/4K3 w - - 0 1", "e1e2", 100 - 10000},
        {"king takes an undefended pawn", "4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1e2", 100},
        {"en passant: a rook behind the captured pawn supports the capture", "4k3/3r4/8/3pP3/8/8/8/3RK3 w - d6 0 1",
         "e5d6", 100},
        {"en passant into a guarded square", "4k3/3r4/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 0},
        {"knight takes a pawn: pawn recaptures, bishop retakes", "6k1/8/4p3/3p4/8/1BN5/8/6K1 w - - 0 1", "c3d5",
         100 - 225},
        {"x-ray through the mover's own square: a rook behind a pushing pawn", "6k1/8/8/3p4/8/8/3P4/3R2K1 w - - 0 1",
         "d2d4", 0},
        {"a bishop behind the recapturing pawn joins", "6k1/5b2/4p3/3n4/8/4N3/8/3R2K1 w - - 0 1", "e3d5", 0},
        {"side may stop: queen takes a pawn guarded by a rook behind a pawn", "4r1k1/8/8/4p3/3P4/8/8/4Q1K1 w - - 0 1",
         "d4e5", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(see_of(c.fen, c.move), c.value) << c.name;
}

// Of two equal pieces the one later in the piece list is used first, which
// decides which x-ray opens when. Here the bishop that came from d1 stays
// ahead of the a2 bishop in the list although its square is now the higher
// one: the a2 bishop takes first, the black bishop behind f3 joins late, and
// the black knight's recapture wins 150. The other order would lose 225.
TEST(See, EqualPiecesJoinInPieceListOrder) {
    auto b = mg_board("3r3k/8/1n6/3p4/8/2N5/B5b1/2KB4 w - - 0 1");
    UndoRecord undo[2];
    int played = 0;
    for (const char* text : {"d1f3", "h8h7"}) {
        MoveList all;
        movegen_all(all, *b);
        Move m = mg_find(all, text);
        ASSERT_NE(m, MOVE_NONE) << text;
        move_make(*b, m, undo[played++]);
    }
    ASSERT_LT(b->list_index[F3], b->list_index[A2]);
    MoveList all;
    movegen_all(all, *b);
    Move capture = mg_find(all, "c3d5");
    ASSERT_NE(capture, MOVE_NONE);
    EXPECT_EQ(see_of_move(capture, *b), 100 - 150);
}

// --- brute force --------------------------------------------------------

// Least valuable piece of `side` attacking `to` on the board as it stands;
// among equal values the lower code (knights before bishops). 0 if none.
Square least_attacker(const Board& b, Square to, int side) {
    Square best = 0;
    for (int i = 0; i < 64; ++i) {
        Square sq = index_to_square[i];
        Piece p = b.square[sq];
        if (!piece_has_side(p, side) || !mg_naive_attacks(b, sq, to)) continue;
        if (best == 0 || piece_value[p] < piece_value[b.square[best]] ||
            (piece_value[p] == piece_value[b.square[best]] && p < b.square[best]))
            best = sq;
    }
    return best;
}

// What `side` (to move) wins by capturing on `to` with its least valuable
// attacker and going on while it pays, the other side answering alike.
int brute_exchange(Board& b, Square to, int side) {
    Square from = least_attacker(b, to, side);
    if (from == 0) return 0;
    Piece target = b.square[to];
    if (target & PIECE_FLAG_KING) return 10000;
    int gain = piece_value[target];
    Move m = move_build(from, to);
    if (piece_is_pawn(b.square[from]) && square_is_promotion[to]) {
        m = move_build(from, to, MOVE_PROMOTION, 3);
        gain += 900;
    }
    UndoRecord u;
    move_make(b, m, u);
    int reply = brute_exchange(b, to, side ^ 1);
    move_unmake(b, m, u);
    return std::max(0, gain - reply);
}

int brute_see(Board& b, Move m) {
    Square to = move_to(m);
    int gain = piece_value[b.square[to]];
    if (move_is_promotion(m)) gain += piece_value[move_promoted_piece(m)] - 100;
    if (move_is_en_passant(m)) gain += 100;
    int me = b.turn;
    UndoRecord u;
    move_make(b, m, u);
    int reply = brute_exchange(b, to, me ^ 1);
    move_unmake(b, m, u);
    return gain - reply;
}

// A random position with pieces gathered on the lines and knight jumps
// around `target`, at most one queen a side (two equal queens on different
// lines could reveal different pieces, which the least-valuable rule leaves
// open). Returns "" when the side not to move is in check.
std::string random_exchange_fen(std::mt19937& rng, int& target_index) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Board raw{};
    for (int sq = 0; sq < 256; ++sq) raw.square[sq] = square_is_on_board(sq) ? EMPTY : EDGE;
    Square target = index_to_square[8 + pick(48)];
    target_index = square_to_index[target];
    std::vector<Square> spots;
    for (const int* s = queen_steps; *s; ++s)
        for (Square sq = target + *s; square_is_on_board(sq); sq += *s) spots.push_back(sq);
    for (const int* s = knight_steps; *s; ++s)
        if (square_is_on_board(target + *s)) spots.push_back(target + *s);
    const Piece kinds[] = {WHITE_PAWN, WHITE_KNIGHT, WHITE_BISHOP, WHITE_ROOK, WHITE_QUEEN};
    bool queen[2] = {false, false};
    int pieces = 4 + pick(9);
    for (int k = 0; k < pieces; ++k) {
        Square sq = spots[pick(static_cast<int>(spots.size()))];
        if (raw.square[sq] != EMPTY) continue;
        int colour = pick(2);
        Piece p = kinds[pick(5)];
        if (p == WHITE_PAWN) {
            if (square_is_promotion[sq]) continue;
            p = pawn_of[colour];
        } else {
            if (p == WHITE_QUEEN && queen[colour]) continue;
            if (p == WHITE_QUEEN) queen[colour] = true;
            p = (p & ~3) | (colour + 1);
        }
        raw.square[sq] = p;
    }
    if (pick(3) != 0 && raw.square[target] == EMPTY) raw.square[target] = (kinds[1 + pick(4)] & ~3) | (pick(2) + 1);
    Square kings[2];
    for (int c = 0; c < 2; ++c) {
        do kings[c] = index_to_square[pick(64)];
        while (raw.square[kings[c]] != EMPTY || (c == 1 && king_distance(kings[0], kings[1]) <= 1));
        raw.square[kings[c]] = c == 0 ? WHITE_KING : BLACK_KING;
    }
    int turn = pick(2);
    if (mg_naive_attacked(raw, kings[turn ^ 1], turn)) return "";
    std::string fen;
    for (int row = 11; row >= 4; --row) {
        int gap = 0;
        for (int file = 4; file <= 11; ++file) {
            Piece p = raw.square[square_at(file, row)];
            if (p == EMPTY) {
                ++gap;
                continue;
            }
            if (gap) fen += static_cast<char>('0' + gap);
            gap = 0;
            fen += PIECE_LETTERS[piece_to_index[p]];
        }
        if (gap) fen += static_cast<char>('0' + gap);
        if (row > 4) fen += '/';
    }
    fen += turn == WHITE ? " w - - 0 1" : " b - - 0 1";
    return fen;
}

TEST(See, AgreesWithBruteForceExchange) {
    mg_tables_ready();
    std::mt19937 rng(20240611);
    int compared = 0, losing = 0, winning = 0;
    for (int trial = 0; trial < 10000; ++trial) {
        int target_index = 0;
        std::string fen = random_exchange_fen(rng, target_index);
        if (fen.empty()) continue;
        auto b = mg_board(fen);
        MoveList all;
        movegen_all(all, *b);
        for (int i = 0; i < all.count; ++i) {
            Move m = all.moves[i];
            if (move_to_index(m) != target_index || move_is_castle(m)) continue;
            int expected = brute_see(*b, m);
            ASSERT_EQ(see_of_move(m, *b), expected) << fen << " " << mg_text(m);
            ++compared;
            losing += expected < 0;
            winning += expected > 0;
        }
    }
    // The constructed squares really see exchanges both ways.
    EXPECT_GT(compared, 2000);
    EXPECT_GT(losing, 300);
    EXPECT_GT(winning, 300);
}

}  // namespace
