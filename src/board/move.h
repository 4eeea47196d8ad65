// Move kinds on a board, text form, and the board transitions make/unmake.
#pragma once

#include "board/board.h"
#include "board/keys.h"
#include "board/move_code.h"
#include "board/tables.h"

// The board's fields from turn to material_key, laid out as the board lays
// them out: a move's record saves and restores them as one block.
struct BoardScalars {
    int turn, castle_flags, en_passant_square, fifty_count;
    int capture_square, moved_piece, last_move;
    int pst_opening, pst_endgame;
    uint64_t key, pawn_key, material_key;
};

struct UndoRecord {
    BoardScalars saved;
    bool captured;
    int captured_square;
    int captured_piece;
    int captured_index;
    int pawn_index;
};

struct NullUndoRecord {
    int en_passant_square, fifty_count, capture_square, moved_piece, last_move, turn;
    uint64_t key;
};

// The piece a move takes on its destination, EMPTY for none: a Chess960
// castle may bring its king onto its own rook's square, or leave it where
// it stands.
inline Piece move_victim(Move m, const Board& b) { return move_is_castle(m) ? EMPTY : b.square[move_to(m)]; }
inline bool move_is_capture(Move m, const Board& b) {
    return move_victim(m, b) != EMPTY || move_is_en_passant(m);
}
inline bool move_is_tactical(Move m, const Board& b) {
    return move_is_capture(m, b) || move_is_promotion(m);
}
// Quiet in the sense of the killer and history tables: nothing is captured
// and no piece is created; castling is quiet.
inline bool move_is_quiet(Move m, const Board& b) { return !move_is_tactical(m, b); }

// The key after a move, for a prefetch issued before the move is made: right
// for plain moves and captures (rights and the en-passant file included);
// the rook of a castle, an en-passant victim, a promotion's new piece and a
// new en-passant square are left out, so for those the prefetch misses.
inline uint64_t move_key_after(const Board& b, Move m) {
    Square from = move_from(m), to = move_to(m);
    Piece piece = b.square[from], victim = b.square[to];
    uint64_t key = b.key ^ key_random[KEY_SIDE] ^ key_piece(piece, from) ^ key_piece(piece, to);
    if (victim != EMPTY) key ^= key_piece(victim, to);
    key ^= castle_key[b.castle_flags ^
                      (b.castle_flags & b.castling.keep[move_from_index(m)] & b.castling.keep[move_to_index(m)])];
    if (b.en_passant_square != 0) key ^= key_en_passant(b.en_passant_square);
    return key;
}

void move_make(Board& b, Move m, UndoRecord& u);
void move_unmake(Board& b, Move m, const UndoRecord& u);
void move_make_null(Board& b, NullUndoRecord& u);
void move_unmake_null(Board& b, const NullUndoRecord& u);
bool move_format(Move m, char* buf, int size);
// The move as the game of `b` writes it: in Chess960 a castle is the king
// taking its own rook (e1h1), as GUIs expect; otherwise as move_format.
bool move_format_for(const Board& b, Move m, char* buf, int size);
Move move_parse(const char* text, const Board& b);
