// Making and taking back moves. Every derived field of the board is updated
// incrementally, touching only the squares the move involves, because this
// runs at every node of the search.
#include "board/move.h"

#include <cassert>
#include <cstddef>
#include <cstring>

#include "board/bits.h"
#include "board/keys.h"
#include "board/psq.h"

namespace {

inline void pst_add(Board& b, Piece p, Square sq) {
    int t = piece_to_index[p], i = square_to_index[sq];
    b.pst_opening += pst_value(t, i, 0);
    b.pst_endgame += pst_value(t, i, 1);
}

inline void pst_sub(Board& b, Piece p, Square sq) {
    int t = piece_to_index[p], i = square_to_index[sq];
    b.pst_opening -= pst_value(t, i, 0);
    b.pst_endgame -= pst_value(t, i, 1);
}

inline void pawn_file_toggle(Board& b, int colour, Square sq) {
    b.pawn_files[colour][square_file(sq)] ^= row_bit[relative_row(colour, sq)];
}

inline int* list_of(Board& b, Piece p) {
    int colour = piece_side(p);
    return piece_is_pawn(p) ? b.pawn_list[colour] : b.piece_list[colour];
}

inline int& count_of(Board& b, Piece p) {
    int colour = piece_side(p);
    return piece_is_pawn(p) ? b.pawn_count[colour] : b.piece_count[colour];
}

// The piece p arrives on or leaves the squares of `squares`.
inline void bits_toggle(Board& b, Piece p, uint64_t squares) {
    b.occupied ^= squares;
    b.piece_bits[piece_to_index[p]] ^= squares;
    b.side_bits[piece_side(p)] ^= squares;
}

// The record's block and the board's fields must line up one for one.
#define SCALAR_IN_PLACE(field) \
    static_assert(offsetof(Board, field) - offsetof(Board, turn) == offsetof(BoardScalars, field))
SCALAR_IN_PLACE(castle_flags);
SCALAR_IN_PLACE(en_passant_square);
SCALAR_IN_PLACE(fifty_count);
SCALAR_IN_PLACE(capture_square);
SCALAR_IN_PLACE(moved_piece);
SCALAR_IN_PLACE(last_move);
SCALAR_IN_PLACE(pst_opening);
SCALAR_IN_PLACE(pst_endgame);
SCALAR_IN_PLACE(key);
SCALAR_IN_PLACE(pawn_key);
SCALAR_IN_PLACE(material_key);
#undef SCALAR_IN_PLACE
static_assert(offsetof(Board, material_key) + sizeof(uint64_t) - offsetof(Board, turn) == sizeof(BoardScalars));

inline void board_scalars_save(const Board& b, BoardScalars& saved) { std::memcpy(&saved, &b.turn, sizeof saved); }
inline void board_scalars_restore(Board& b, const BoardScalars& saved) { std::memcpy(&b.turn, &saved, sizeof saved); }

// Takes the piece off its square and out of its list, closing the gap so the
// list keeps its order (the piece lists rely on kind order). Only the board
// structure; keys and sums are the caller's business.
void lists_remove(Board& b, Square sq) {
    Piece p = b.square[sq];
    int* list = list_of(b, p);
    int& count = count_of(b, p);
    count--;
    for (int i = b.list_index[sq]; i < count; i++) {
        list[i] = list[i + 1];
        b.list_index[list[i]] = i;
    }
    list[count] = 0;
    b.square[sq] = EMPTY;
    bits_toggle(b, p, square_bit[sq]);
    b.list_index[sq] = -1;
    b.total_count--;
    b.index_count[piece_to_index[p]]--;
    if (piece_is_pawn(p)) pawn_file_toggle(b, piece_side(p), sq);
}

// Puts piece p on the empty square sq at list position index, shifting the
// later entries (and the terminator) up by one.
void lists_insert(Board& b, Square sq, Piece p, int index) {
    int* list = list_of(b, p);
    int& count = count_of(b, p);
    list[count + 1] = 0;  // the terminator moves up first
    for (int i = count - 1; i >= index; i--) {
        list[i + 1] = list[i];
        b.list_index[list[i + 1]] = i + 1;
    }
    list[index] = sq;
    count++;
    b.square[sq] = p;
    bits_toggle(b, p, square_bit[sq]);
    b.list_index[sq] = index;
    b.total_count++;
    b.index_count[piece_to_index[p]]++;
    if (piece_is_pawn(p)) pawn_file_toggle(b, piece_side(p), sq);
}

void lists_shift(Board& b, Square from, Square to) {
    Piece p = b.square[from];
    b.square[to] = p;
    b.square[from] = EMPTY;
    bits_toggle(b, p, square_bit[from] | square_bit[to]);
    int index = b.list_index[from];
    b.list_index[to] = index;
    b.list_index[from] = -1;
    list_of(b, p)[index] = to;
    if (piece_is_pawn(p)) {
        pawn_file_toggle(b, piece_side(p), from);
        pawn_file_toggle(b, piece_side(p), to);
    }
}

// The material key has one entry per piece counted, so removing the n-th
// piece of a type toggles entry n (the count after the removal).
void piece_remove(Board& b, Square sq) {
    Piece p = b.square[sq];
    lists_remove(b, sq);
    pst_sub(b, p, sq);
    uint64_t k = key_piece(p, sq);
    b.key ^= k;
    if (piece_is_pawn(p)) b.pawn_key ^= k;
    b.material_key ^= key_material(piece_to_index[p], b.index_count[piece_to_index[p]]);
}

void piece_insert(Board& b, Square sq, Piece p, int index) {
    b.material_key ^= key_material(piece_to_index[p], b.index_count[piece_to_index[p]]);
    lists_insert(b, sq, p, index);
    pst_add(b, p, sq);
    uint64_t k = key_piece(p, sq);
    b.key ^= k;
    if (piece_is_pawn(p)) b.pawn_key ^= k;
}

void piece_move(Board& b, Square from, Square to) {
    Piece p = b.square[from];
    lists_shift(b, from, to);
    pst_sub(b, p, from);
    pst_add(b, p, to);
    uint64_t k = key_piece(p, from) ^ key_piece(p, to);
    b.key ^= k;
    if (piece_is_pawn(p)) b.pawn_key ^= k;
}

// A promoted piece joins the run of its own kind at the end, so the list stays
// in decreasing code order (never ahead of the king, which is always first).
int promotion_slot(const Board& b, int colour, Piece p) {
    const int* list = b.piece_list[colour];
    int i = b.piece_count[colour];
    while (i > 1 && b.square[list[i - 1]] < p) i--;
    return i;
}

// Where the rook of the castle that brings the king to `king_to` stands and
// goes: beside the king's destination, on the f- or d-file.
inline void castle_rook_squares(const Board& b, Square king_to, Square& rook_from, Square& rook_to) {
    bool short_side = square_file(king_to) == FILE_G;
    int right = (square_row(king_to) == ROW_8 ? 2 : 0) + (short_side ? 0 : 1);
    rook_from = b.castling.rook[right];
    rook_to = king_to + (short_side ? -1 : 1);
}

// King and rook both lifted before either lands: in a Chess960 array one may
// land where the other stood, or stay where it is.
void castle_shift(Board& b, Square king_from, Square king_to, Square rook_from, Square rook_to) {
    Piece king = b.square[king_from], rook = b.square[rook_from];
    int colour = piece_side(king);
    int rook_index = b.list_index[rook_from];
    b.square[king_from] = b.square[rook_from] = EMPTY;
    b.list_index[king_from] = b.list_index[rook_from] = -1;
    b.square[king_to] = king;
    b.square[rook_to] = rook;
    b.list_index[king_to] = 0;
    b.list_index[rook_to] = rook_index;
    b.piece_list[colour][0] = king_to;
    b.piece_list[colour][rook_index] = rook_to;
    bits_toggle(b, king, square_bit[king_from] ^ square_bit[king_to]);
    bits_toggle(b, rook, square_bit[rook_from] ^ square_bit[rook_to]);
}

void castle_make(Board& b, Square king_from, Square king_to) {
    Square rook_from, rook_to;
    castle_rook_squares(b, king_to, rook_from, rook_to);
    Piece king = b.square[king_from], rook = b.square[rook_from];
    castle_shift(b, king_from, king_to, rook_from, rook_to);
    pst_sub(b, king, king_from);
    pst_add(b, king, king_to);
    pst_sub(b, rook, rook_from);
    pst_add(b, rook, rook_to);
    b.key ^= key_piece(king, king_from) ^ key_piece(king, king_to) ^ key_piece(rook, rook_from) ^ key_piece(rook, rook_to);
}

// A Chess960 king move onto its own rook's square is that rook's castle;
// any other stays a plain king move.
Move castle_onto_rook(const Board& b, Square from, Square to) {
    int colour = piece_side(b.square[from]);
    for (int side = 0; side < 2; side++) {
        int right = 2 * colour + side;
        // While the right lasts its rook stands on its home square.
        if ((b.castle_flags & (1 << right)) && b.castling.rook[right] == to) return b.castling.move[right];
    }
    return move_build(from, to);
}

}  // namespace

void move_make(Board& b, Move m, UndoRecord& u) {
    Square from = move_from(m), to = move_to(m);
    int me = b.turn, opp = me ^ 1;
    Piece piece = b.square[from];
    int kind = move_kind(m);
    // The side to move moves its own piece, never onto its own piece but
    // for the king of a Chess960 castle.
    assert(piece_has_side(piece, me) && (kind == MOVE_CASTLE || !piece_has_side(b.square[to], me)));

    u.captured = false;
    board_scalars_save(b, u.saved);
    b.moved_piece = piece;
    b.last_move = m;

    assert(b.history_size < HISTORY_CAPACITY);
    b.history[b.history_size++] = b.key;

    b.turn = opp;
    b.key ^= key_random[KEY_SIDE];

    int flags = b.castle_flags & b.castling.keep[move_from_index(m)] & b.castling.keep[move_to_index(m)];
    b.key ^= castle_key[b.castle_flags ^ flags];
    b.castle_flags = flags;

    if (b.en_passant_square != 0) {
        b.key ^= key_en_passant(b.en_passant_square);
        b.en_passant_square = 0;
    }
    bool pawn = piece_is_pawn(piece);
    if (pawn && (to - from == 32 || to - from == -32) &&
        (b.square[to - 1] == pawn_of[opp] || b.square[to + 1] == pawn_of[opp])) {
        b.en_passant_square = (from + to) / 2;
        b.key ^= key_en_passant(b.en_passant_square);
    }

    b.fifty_count = pawn ? 0 : b.fifty_count + 1;
    b.capture_square = 0;

    // Only an enemy piece is taken: a castling king may land on its own rook.
    Square victim = kind == MOVE_EN_PASSANT ? en_passant_victim(me, to) : to;
    if (piece_has_side(b.square[victim], opp)) {
        assert(piece_kind_of[b.square[victim]] != KIND_KING);  // a legal position keeps both kings
        u.captured = true;
        u.captured_square = victim;
        u.captured_piece = b.square[victim];
        u.captured_index = b.list_index[victim];
        piece_remove(b, victim);
        b.fifty_count = 0;
        b.capture_square = victim;
    }

    if (kind == MOVE_PROMOTION) {
        Piece promoted = move_promoted_piece(m);
        u.pawn_index = b.list_index[from];
        piece_remove(b, from);
        piece_insert(b, to, promoted, promotion_slot(b, me, promoted));
    } else if (kind == MOVE_CASTLE) {
        castle_make(b, from, to);
    } else {
        piece_move(b, from, to);
    }
    assert(board_is_consistent(b));
}

// The keys and sums come back from the record, so the mirror only restores
// the squares and lists.
void move_unmake(Board& b, Move m, const UndoRecord& u) {
    Square from = move_from(m), to = move_to(m);
    int kind = move_kind(m);
    // Taken back on the position it made: its piece stands on `to` (and a
    // Chess960 castle's rook may stand on `from`).
    assert(b.history_size > 0 && (kind == MOVE_CASTLE || b.square[from] == EMPTY) &&
           piece_has_side(b.square[to], u.saved.turn));

    if (kind == MOVE_PROMOTION) {
        lists_remove(b, to);
        lists_insert(b, from, pawn_of[u.saved.turn], u.pawn_index);
    } else if (kind == MOVE_CASTLE) {
        Square rook_from, rook_to;
        castle_rook_squares(b, to, rook_from, rook_to);
        castle_shift(b, to, from, rook_to, rook_from);
    } else {
        lists_shift(b, to, from);
    }
    if (u.captured) lists_insert(b, u.captured_square, u.captured_piece, u.captured_index);

    board_scalars_restore(b, u.saved);
    b.history_size--;
    assert(board_is_consistent(b));
}

void move_make_null(Board& b, NullUndoRecord& u) {
    u.en_passant_square = b.en_passant_square;
    u.fifty_count = b.fifty_count;
    u.capture_square = b.capture_square;
    u.moved_piece = b.moved_piece;
    u.last_move = b.last_move;
    u.turn = b.turn;
    u.key = b.key;
    assert(b.history_size < HISTORY_CAPACITY);
    b.history[b.history_size++] = b.key;
    b.key ^= key_random[KEY_SIDE];
    b.turn ^= 1;
    if (b.en_passant_square != 0) {
        b.key ^= key_en_passant(b.en_passant_square);
        b.en_passant_square = 0;
    }
    // Passing is not a reversible ply of the game: no repetition scan may
    // reach back across it.
    b.fifty_count = 0;
    b.capture_square = 0;
    b.moved_piece = 0;
    b.last_move = MOVE_NULL;
}

void move_unmake_null(Board& b, const NullUndoRecord& u) {
    assert(b.history_size > 0 && b.turn != u.turn);
    b.turn = u.turn;
    b.en_passant_square = u.en_passant_square;
    b.fifty_count = u.fifty_count;
    b.capture_square = u.capture_square;
    b.moved_piece = u.moved_piece;
    b.last_move = u.last_move;
    b.key = u.key;
    b.history_size--;
}

bool move_format(Move m, char* buf, int size) {
    if (size < 6) return false;
    if (m == MOVE_NULL) {
        buf[0] = 'n', buf[1] = 'u', buf[2] = 'l', buf[3] = 'l', buf[4] = '\0';
        return true;
    }
    Square from = move_from(m), to = move_to(m);
    int n = 0;
    buf[n++] = file_letter(square_file(from));
    buf[n++] = row_digit(square_row(from));
    buf[n++] = file_letter(square_file(to));
    buf[n++] = row_digit(square_row(to));
    if (move_is_promotion(m)) buf[n++] = "nbrq"[move_promotion_field(m)];
    buf[n] = '\0';
    return true;
}

bool move_format_for(const Board& b, Move m, char* buf, int size) {
    if (!b.castling.chess960 || !move_is_castle(m)) return move_format(m, buf, size);
    Square rook_from, rook_to;
    castle_rook_squares(b, move_to(m), rook_from, rook_to);
    return move_format(move_build(move_from(m), rook_from), buf, size);
}

Move move_parse(const char* text, const Board& b) {
    for (int i = 0; i < 4; i++) {
        char lo = i % 2 == 0 ? 'a' : '1', hi = i % 2 == 0 ? 'h' : '8';
        if (text[i] < lo || text[i] > hi) return MOVE_NONE;
    }
    Square from = square_at(file_from_letter(text[0]), row_from_digit(text[1]));
    Square to = square_at(file_from_letter(text[2]), row_from_digit(text[3]));
    int kind = MOVE_NORMAL, promo = 0;
    const char* end = text + 4;
    if (*end != '\0' && *end != ' ') {
        switch (*end) {
            case 'n': promo = 0; break;
            case 'b': promo = 1; break;
            case 'r': promo = 2; break;
            case 'q': promo = 3; break;
            default: return MOVE_NONE;
        }
        kind = MOVE_PROMOTION;
        end++;
        if (*end != '\0' && *end != ' ') return MOVE_NONE;
    }
    // A promotion letter makes a promotion whatever moves: "e1g1n" must not
    // pass for castling, nor "e5d6n" for an en-passant capture.
    if (kind == MOVE_PROMOTION) return move_build(from, to, kind, promo);
    Piece p = b.square[from];
    if (piece_is_pawn(p) && to == b.en_passant_square)
        kind = MOVE_EN_PASSANT;
    else if (piece_kind_of[p] == KIND_KING && b.castling.chess960)
        return castle_onto_rook(b, from, to);
    else if (piece_kind_of[p] == KIND_KING && (to - from == 2 || to - from == -2))
        kind = MOVE_CASTLE;
    return move_build(from, to, kind, promo);
}
