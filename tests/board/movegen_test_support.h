// Shared helpers of the attack, move-generation, exchange and perft tests:
// table set-up, boards from FEN, move text, and reference answers computed
// by playing moves instead of by the engine's shortcuts.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "support/epd.h"

inline void mg_tables_ready() {
    static const bool ready = [] {
        tables_init();
        keys_init();
        return true;
    }();
    (void)ready;
}

// Boards are large (the key history), so tests keep them on the heap.
inline std::unique_ptr<Board> mg_board(const std::string& fen, bool chess960 = false) {
    mg_tables_ready();
    auto b = std::make_unique<Board>();
    board_from_fen(*b, fen.c_str(), chess960);
    return b;
}

inline std::string mg_text(Move m) {
    char buf[8];
    move_format(m, buf, sizeof buf);
    return buf;
}

inline std::vector<Move> mg_moves(const MoveList& list) { return std::vector<Move>(list.moves, list.moves + list.count); }

inline std::vector<std::string> mg_texts(const MoveList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) out.push_back(mg_text(list.moves[i]));
    return out;
}

inline std::vector<Move> mg_sorted(std::vector<Move> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Reference legality: play the move and look at the mover's king; castling
// is never legal out of check (the generator already refused a crossed
// square under attack).
inline bool mg_reference_legal(Move m, Board& b) {
    int me = b.turn;
    if (move_is_castle(m) && board_in_check(b)) return false;
    UndoRecord u;
    move_make(b, m, u);
    bool legal = !square_attacked_by(b, board_king(b, me), me ^ 1);
    move_unmake(b, m, u);
    return legal;
}

inline bool mg_reference_gives_check(Move m, Board& b) {
    int me = b.turn;
    UndoRecord u;
    move_make(b, m, u);
    bool check = square_attacked_by(b, board_king(b, me ^ 1), me);
    move_unmake(b, m, u);
    return check;
}

inline std::vector<Move> mg_reference_legal_moves(Board& b) {
    MoveList all;
    movegen_all(all, b);
    std::vector<Move> out;
    for (int i = 0; i < all.count; ++i)
        if (mg_reference_legal(all.moves[i], b)) out.push_back(all.moves[i]);
    return out;
}

inline Move mg_find(const MoveList& list, const std::string& text) {
    for (int i = 0; i < list.count; ++i)
        if (mg_text(list.moves[i]) == text) return list.moves[i];
    return MOVE_NONE;
}

// --- a reference attack test from file and rank arithmetic only ----------

inline int mg_sign(int x) { return (x > 0) - (x < 0); }

// The piece standing on `from` attacks `to` on this board.
inline bool mg_naive_attacks(const Board& b, Square from, Square to) {
    Piece p = b.square[from];
    if (p == EMPTY || p == EDGE || from == to) return false;
    int df = square_file(to) - square_file(from);
    int dr = square_row(to) - square_row(from);
    int af = df < 0 ? -df : df;
    int ar = dr < 0 ? -dr : dr;
    if (p == WHITE_PAWN) return dr == 1 && af == 1;
    if (p == BLACK_PAWN) return dr == -1 && af == 1;
    if (p & PIECE_FLAG_KNIGHT) return (af == 1 && ar == 2) || (af == 2 && ar == 1);
    if (p & PIECE_FLAG_KING) return af <= 1 && ar <= 1;
    bool diagonal = af == ar;
    bool straight = af == 0 || ar == 0;
    if (!((diagonal && (p & PIECE_FLAG_BISHOP)) || (straight && (p & PIECE_FLAG_ROOK)))) return false;
    int step = mg_sign(df) + 16 * mg_sign(dr);
    for (Square sq = from + step; sq != to; sq += step)
        if (b.square[sq] != EMPTY) return false;
    return true;
}

inline bool mg_naive_attacked(const Board& b, Square to, int colour) {
    for (int i = 0; i < 64; ++i) {
        Square from = index_to_square[i];
        if (piece_has_side(b.square[from], colour) && mg_naive_attacks(b, from, to)) return true;
    }
    return false;
}

inline const std::vector<std::string>& mg_suite_fens() {
    static const std::vector<std::string> fens = [] {
        std::vector<std::string> out;
        for (const EpdPosition& p : epd_load_perft()) out.push_back(p.fen);
        return out;
    }();
    return fens;
}

// Calls `check(board, where)` for every suite position and every position one
// legal move away from it; `where` names the position for failure messages.
template <class F>
void mg_for_each_position(const std::vector<std::string>& fens, F check) {
    for (const std::string& fen : fens) {
        auto b = mg_board(fen);
        check(*b, fen);
        MoveList legal;
        movegen_legal(legal, *b);
        for (int i = 0; i < legal.count; ++i) {
            UndoRecord u;
            move_make(*b, legal.moves[i], u);
            check(*b, fen + " after " + mg_text(legal.moves[i]));
            move_unmake(*b, legal.moves[i], u);
        }
    }
}
