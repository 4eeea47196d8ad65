// The 16-bit move: to-index (bits 0-5), from-index (6-11), promotion piece
// (12-13) and kind (14-15). The fields alone, for every file that reads or
// builds a move without making it.
#pragma once

#include "board/tables.h"
#include "board/types.h"

// The promotion field: the piece a pawn becomes.
constexpr int PROMOTION_KNIGHT = 0;
constexpr int PROMOTION_BISHOP = 1;
constexpr int PROMOTION_ROOK = 2;
constexpr int PROMOTION_QUEEN = 3;

inline int move_to_index(Move m) { return m & 63; }
inline int move_from_index(Move m) { return (m >> 6) & 63; }
inline Square move_to(Move m) { return index_to_square[m & 63]; }
inline Square move_from(Move m) { return index_to_square[(m >> 6) & 63]; }
inline int move_kind(Move m) { return m >> 14; }
inline int move_promotion_field(Move m) { return (m >> 12) & 3; }
inline bool move_is_promotion(Move m) { return move_kind(m) == MOVE_PROMOTION; }
inline bool move_is_castle(Move m) { return move_kind(m) == MOVE_CASTLE; }
inline bool move_is_en_passant(Move m) { return move_kind(m) == MOVE_EN_PASSANT; }
// The promoted piece: white when the destination is on rank 8.
inline Piece move_promoted_piece(Move m) {
    return promotion_flag[move_promotion_field(m)] | (square_row(move_to(m)) == ROW_8 ? PIECE_FLAG_WHITE : PIECE_FLAG_BLACK);
}
// The promotion field of a move that promotes to `promo`, in place.
constexpr Move move_promotion_bits(int promo) { return static_cast<Move>(promo << 12); }
inline Move move_build(Square from, Square to, int kind = MOVE_NORMAL, int promo = PROMOTION_KNIGHT) {
    return static_cast<Move>(square_to_index[to] | (square_to_index[from] << 6) | move_promotion_bits(promo) |
                             (kind << 14));
}
