// probe_egbb_5men: the engine's nine integers turned into a tablebase probe,
// the result into a score for the side to move.
#include <mutex>

#include <gtb-probe.h>

#include "egbb_lib.h"
#include "egbb_score.h"

namespace {

constexpr int PAIRS = 3;
constexpr int MAX_SIDE = 1 + PAIRS + 1;  // king, men, terminator

// The tablebase library's probe answers wrongly, or not at all, when threads
// call it at once (sixteen threads on the 3-man files show it within a few
// thousand probes), so it runs one at a time; answers it gave are read back
// from the answer table without the lock.
std::mutex probe_lock;

// The engine's codes: queen 2, rook 3, bishop 4, knight 5, pawn 6 for White,
// 8..12 for Black (kings, 1 and 7, travel as their own arguments).
const unsigned char KIND_OF_CODE[13] = {tb_NOPIECE, tb_NOPIECE, tb_QUEEN, tb_ROOK,   tb_BISHOP,
                                        tb_KNIGHT,  tb_PAWN,    tb_NOPIECE, tb_QUEEN, tb_ROOK,
                                        tb_BISHOP,  tb_KNIGHT,  tb_PAWN};

struct Side {
    unsigned square[MAX_SIDE];
    unsigned char kind[MAX_SIDE];
    int count;
};

struct Position {
    Side side[2];
    bool taken[64];
};

bool on_board(int sq) { return sq >= 0 && sq < 64; }

bool place(Position& pos, int colour, int kind, int sq) {
    if (!on_board(sq) || pos.taken[sq]) return false;
    // A pawn on the first or last rank has no table index.
    if (kind == tb_PAWN && (sq < 8 || sq >= 56)) return false;
    pos.taken[sq] = true;
    Side& s = pos.side[colour];
    s.square[s.count] = static_cast<unsigned>(sq);
    s.kind[s.count] = static_cast<unsigned char>(kind);
    s.count++;
    return true;
}

// The library indexes its tables by these arguments: anything off the board,
// two men on one square or an unknown code must be refused before it is
// used as an index.
bool build_position(Position& pos, int w_king, int b_king, const int* piece, const int* square) {
    for (bool& t : pos.taken) t = false;
    pos.side[0].count = pos.side[1].count = 0;
    if (!place(pos, 0, tb_KING, w_king) || !place(pos, 1, tb_KING, b_king)) return false;
    // Kings side by side cannot occur, and the tables have no index for them.
    const int file_gap = w_king % 8 - b_king % 8, rank_gap = w_king / 8 - b_king / 8;
    if (file_gap >= -1 && file_gap <= 1 && rank_gap >= -1 && rank_gap <= 1) return false;
    for (int i = 0; i < PAIRS; i++) {
        if (piece[i] == 0 && square[i] == 0) continue;  // an unused pair
        if (piece[i] < 0 || piece[i] > 12 || KIND_OF_CODE[piece[i]] == tb_NOPIECE) return false;
        if (!place(pos, piece[i] >= 8 ? 1 : 0, KIND_OF_CODE[piece[i]], square[i])) return false;
    }
    for (Side& s : pos.side) {
        s.square[s.count] = tb_NOSQUARE;
        s.kind[s.count] = tb_NOPIECE;
    }
    return true;
}

int table_answer(const Position& pos, int player) {
    unsigned info = tb_UNKNOWN, plies = 0;
    // No en-passant square and no castling: the engine's interface has
    // neither (the binding does not ask where an en-passant capture exists).
    const int found = tb_probe_hard(player == 0 ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE, tb_NOSQUARE, tb_NOCASTLE,
                                    pos.side[0].square, pos.side[1].square, pos.side[0].kind, pos.side[1].kind,
                                    &info, &plies);
    if (!found) return EGBB_NO_ANSWER;
    if (info == tb_DRAW) return 0;
    if (info != tb_WMATE && info != tb_BMATE) return EGBB_NO_ANSWER;
    const int winner = info == tb_WMATE ? 0 : 1;
    const int score = egbb_win_score(static_cast<int>(plies));
    return winner == player ? score : -score;
}

}  // namespace

EGBB_EXPORT int probe_egbb_5men(int player, int w_king, int b_king, int piece1, int square1, int piece2,
                                int square2, int piece3, int square3) {
    if (!egbb_ready || (player != 0 && player != 1)) return EGBB_NO_ANSWER;
    const int piece[PAIRS] = {piece1, piece2, piece3};
    const int square[PAIRS] = {square1, square2, square3};
    Position pos;
    if (!build_position(pos, w_king, b_king, piece, square)) return EGBB_NO_ANSWER;
    // Bare kings have no table and need none.
    if (pos.side[0].count + pos.side[1].count == 2) return 0;
    const uint64_t key = results_position(player, w_king, b_king, piece, square);
    int answer;
    if (results_find(key, answer)) return answer;
    {
        std::lock_guard<std::mutex> hold(probe_lock);
        answer = table_answer(pos, player);
    }
    results_store(key, answer);
    return answer;
}

