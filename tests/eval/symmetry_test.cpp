// Colour symmetry: a position and its colour-flipped mirror (ranks mirrored,
// colours, side to move, castling rights and en passant swapped) evaluate
// alike term by term. Run over the perft suite and short random walks from
// it, this catches most sign and mirror faults of any term at once.
#include <random>

#include "fixture.h"

#include "board/move.h"
#include "board/movegen.h"
#include "support/epd.h"

namespace {

// FEN of the board, or of its colour-flipped mirror.
std::string fen_of(const Board& b, bool flip) {
    std::string fen;
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            Square sq = square_at(file + 4, rank + 4);
            Piece p = b.square[flip ? sq ^ 0xF0 : sq];
            if (p == EMPTY) {
                empty++;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += PIECE_LETTERS[piece_to_index[p] ^ (flip ? 1 : 0)];
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    fen += (b.turn == WHITE) != flip ? " w " : " b ";
    int flags = flip ? ((b.castle_flags & 3) << 2) | ((b.castle_flags >> 2) & 3) : b.castle_flags;
    std::string castle;
    for (int i = 0; i < 4; i++)
        if (flags & (1 << i)) castle += "KQkq"[i];
    fen += castle.empty() ? "-" : castle;
    fen += ' ';
    if (b.en_passant_square) {
        Square ep = flip ? b.en_passant_square ^ 0xF0 : b.en_passant_square;
        fen += file_letter(square_file(ep));
        fen += row_digit(square_row(ep));
    } else {
        fen += '-';
    }
    return fen + " 0 1";
}

class EvalSymmetry : public FullEvalTest {
  protected:
    int failures = 0;

    void check(const Board& b) {
        Board flipped = board_of(fen_of(b, true));
        EvalBreakdown x, y;
        eval_breakdown(b, 0, x);
        eval_breakdown(flipped, 0, y);
        std::string where = " in " + fen_of(b, false);
        for (int t = 0; t < EVAL_TERM_COUNT && failures < 10; t++) {
            if (x.opening[t] == -y.opening[t] && x.endgame[t] == -y.endgame[t]) continue;
            failures++;
            ADD_FAILURE() << EVAL_TERM_NAMES[t] << ": (" << x.opening[t] << ", " << x.endgame[t]
                          << ") against the mirror's (" << y.opening[t] << ", " << y.endgame[t] << ")" << where;
        }
        if (failures >= 10) return;
        if (x.phase != y.phase || x.mul[WHITE] != y.mul[BLACK] || x.mul[BLACK] != y.mul[WHITE] || x.score != y.score) {
            failures++;
            ADD_FAILURE() << "phase " << x.phase << "/" << y.phase << ", multipliers " << x.mul[0] << " " << x.mul[1]
                          << " against the mirror's " << y.mul[1] << " " << y.mul[0] << ", score " << x.score << "/"
                          << y.score << where;
        }
    }
};

TEST_F(EvalSymmetry, FlipHelperIsAnInvolution) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Kq - 0 1";
    Board b = board_of(fen);
    EXPECT_EQ(fen_of(b, false), fen);
    EXPECT_EQ(fen_of(board_of(fen_of(b, true)), true), fen);
    EXPECT_EQ(fen_of(board_of("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"), true), "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1");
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
