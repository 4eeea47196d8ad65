// Symmetry: a position and its colour-flipped mirror (ranks mirrored,
// colours, side to move, castling rights and en passant swapped) evaluate
// alike term by term with the signs turned; a position without castling
// rights and its wing mirror (files a to h swapped) evaluate exactly alike.
// Run over the perft suite and short random walks from it, this catches most
// sign, colour and wing faults of any term at once.
#include <random>

#include "fixture.h"

#include "board/legal.h"
#include "board/move.h"
#include "mirror.h"
#include "support/epd.h"

namespace {

class EvalSymmetry : public FullEvalTest {
  protected:
    int failures = 0;

    // y is x under `transform`: every term and the score keep their value,
    // turned and with the colours' multipliers swapped when the colours are.
    void compare(const Board& x_board, int transform) {
        Board y_board = board_of(fen_transformed(x_board, transform));
        bool swap = transform & COLOURS_SWAPPED;
        int sign = swap ? -1 : 1;
        EvalTrace x, y;
        eval_traced(x_board, caches(), x);
        eval_traced(y_board, caches(), y);
        std::string where = std::string(" (") + transform_name(transform) + ") in " + fen_transformed(x_board, SAME);
        for (int t = 0; t < EVAL_TERM_COUNT && failures < 10; t++) {
            if (x.opening[t] == sign * y.opening[t] && x.endgame[t] == sign * y.endgame[t]) continue;
            failures++;
            ADD_FAILURE() << EVAL_TERM_NAMES[t] << ": (" << x.opening[t] << ", " << x.endgame[t]
                          << ") against the mirror's (" << y.opening[t] << ", " << y.endgame[t] << ")" << where;
        }
        if (failures >= 10) return;
        int y_white = y.mul[swap ? BLACK : WHITE], y_black = y.mul[swap ? WHITE : BLACK];
        if (x.phase != y.phase || x.mul[WHITE] != y_white || x.mul[BLACK] != y_black || x.score != y.score) {
            failures++;
            ADD_FAILURE() << "phase " << x.phase << "/" << y.phase << ", multipliers " << x.mul[0] << " " << x.mul[1]
                          << " against the mirror's " << y_white << " " << y_black << ", score " << x.score << "/"
                          << y.score << where;
        }
    }

    void check(const Board& b) {
        compare(b, COLOURS_SWAPPED);
        // The wing mirror of the mirror is the board without its castling rights.
        Board mirrored = board_of(fen_transformed(b, WINGS_MIRRORED));
        compare(mirrored, WINGS_MIRRORED);
    }
};

TEST_F(EvalSymmetry, TransformsAreInvolutions) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Kq - 0 1";
    Board b = board_of(fen);
    EXPECT_EQ(fen_transformed(b, SAME), fen);
    EXPECT_EQ(fen_transformed(board_of(fen_transformed(b, COLOURS_SWAPPED)), COLOURS_SWAPPED), fen);
    EXPECT_EQ(fen_transformed(board_of("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"), COLOURS_SWAPPED),
              "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1");
    EXPECT_EQ(fen_transformed(b, WINGS_MIRRORED),
              "r2k3r/1bpqpp1p/1pnp2nb/3NP3/3P2p1/p1Q2N2/PPPBBPPP/R2K3R w - - 0 1");
    EXPECT_EQ(fen_transformed(board_of("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"), WINGS_MIRRORED | COLOURS_SWAPPED),
              "3k4/8/8/3pP3/8/8/8/3K4 w - d6 0 1");
}

TEST_F(EvalSymmetry, PerftSuiteAndRandomWalks) {
    std::mt19937 rng(20261220);
    static Board b;
    MoveList list;
    UndoRecord undo;
    for (const EpdPosition& p : epd_load_perft()) {
        board_from_fen(b, p.fen.c_str());
        check(b);
        for (int walk = 0; walk < 4 && failures < 10; walk++) {
            board_from_fen(b, p.fen.c_str());
            for (int ply = 0; ply < 10; ply++) {
                movegen_legal(list, b);
                if (list.count == 0) break;
                move_make(b, list.moves[rng() % list.count], undo);
                check(b);
            }
        }
    }
}

}  // namespace
