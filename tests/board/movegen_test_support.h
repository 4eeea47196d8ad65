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
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables.h"

inline void mg_tables_ready() {
    static const bool ready = [] {
        tables_init();
        keys_init();
        return true;
    }();
    (void)ready;
}

// Boards are large (the key history), so tests keep them on the heap.
inline std::unique_ptr<Board> mg_board(const std::string& fen) {
    mg_tables_ready();
    auto b = std::make_unique<Board>();
    board_from_fen(*b, fen.c_str());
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
