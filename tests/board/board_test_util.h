// Shared helpers of the board tests: one-time table set-up, a field-by-field
// board comparison that names the first difference, a comparison against a
// fresh set-up of the same squares, and a small pseudo-legal move generator
// used to drive random move sequences (independent of the engine's own
// generator, so these tests do not depend on it).
#pragma once

#include <gtest/gtest.h>

#include "support/engine_setup.h"

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/keys.h"
#include "board/move.h"
#include "board/tables.h"
#include "eval/pst.h"
#include "uci/options.h"
#include "uci/settings.h"

// Fixtures call this from SetUp, so it runs before each of their tests. The flag belongs to an
// inline function and is therefore shared by every source file of the program, so the set-up
// happens once per process.
inline void board_test_init() {
    static bool done = false;
    if (done) return;
    done = true;
    test_tables_once();
    options_load_defaults();
    uci_apply_options();
}

// Boards are large (the key history); tests keep them off the stack.
inline Board& board_slot(int n) {
    // Static storage means a slot keeps its board between calls and tests: n must be 0 to 7, and
    // two boards that are compared need different numbers.
    static Board slots[8];
    return slots[n];
}

// The result refers to slot n itself, so reading another FEN into the same n also changes what
// earlier references to it see. A rejected FEN ends the process with exit code 1, which the death
// tests rely on.
inline Board& board_of_fen(int n, const char* fen, bool chess960 = false) {
    Board& b = board_slot(n);
    board_from_fen(b, fen, chess960);
    return b;
}

inline std::string board_move_text(Move m) {
    char buf[8];
    move_format(m, buf, sizeof buf);
    return buf;
}

// Exact equality of every field (history up to its size); "" when equal.
inline std::string board_diff(const Board& a, const Board& b) {
    std::ostringstream out;
// Returns from board_diff at the first unequal field, with #f turning the field's name into the
// text. Arrays are compared whole, so even list entries past the terminator must match after a
// move is taken back.
#define BOARD_FIELD(f)                                                                           \
    if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) {                                              \
        out << #f;                                                                               \
        return out.str();                                                                        \
    }
    // The order decides which name is reported when several fields differ. history_size has to
    // come before the history comparison below, which uses a's size for both boards.
    BOARD_FIELD(square)
    BOARD_FIELD(list_index)
    BOARD_FIELD(piece_list)
    BOARD_FIELD(piece_count)
    BOARD_FIELD(pawn_list)
    BOARD_FIELD(pawn_count)
    BOARD_FIELD(total_count)
    BOARD_FIELD(index_count)
    BOARD_FIELD(pawn_files)
    BOARD_FIELD(turn)
    BOARD_FIELD(castle_flags)
    BOARD_FIELD(en_passant_square)
    BOARD_FIELD(fifty_count)
    BOARD_FIELD(history_size)
    BOARD_FIELD(capture_square)
    BOARD_FIELD(moved_piece)
    BOARD_FIELD(last_move)
    BOARD_FIELD(pst_opening)
    BOARD_FIELD(pst_endgame)
    BOARD_FIELD(key)
    BOARD_FIELD(pawn_key)
    BOARD_FIELD(material_key)
#undef BOARD_FIELD
    if (std::memcmp(a.history, b.history, sizeof(uint64_t) * a.history_size) != 0) return "history";
    return "";
}

// Compares the incrementally kept fields with a fresh board_init_list of the
// same squares, turn, castle flags and en-passant square. List order of
// same-kind pieces (and of pawns) depends on the moves played, so lists are
// compared as sets plus the kind order, and list_index must point back.
inline std::string board_diff_fresh(const Board& b) {
    static Board fresh;
    board_clone(fresh, b);
    // Rebuilds the derived fields from the copied squares. It ends the process on an illegal
    // position, so b must be legal, for example without the side not to move standing in check.
    board_init_list(fresh);
    for (int sq = 0; sq < 256; sq++) {
        Piece p = b.square[sq];
        if (p == EMPTY || p == EDGE) {
            if (b.list_index[sq] != -1) return "list_index of an empty cell";
            continue;
        }
        int c = piece_side(p);
        const int* list = piece_is_pawn(p) ? b.pawn_list[c] : b.piece_list[c];
        int count = piece_is_pawn(p) ? b.pawn_count[c] : b.piece_count[c];
        int i = b.list_index[sq];
        // The index and the list must agree in both directions: in the start position
        // list_index[0x4B] is 3 and piece_list[WHITE][3] is 0x4B.
        if (i < 0 || i >= count || list[i] != sq) return "list_index of an occupied square";
    }
    for (int c = 0; c < 2; c++) {
        if (b.piece_count[c] != fresh.piece_count[c]) return "piece_count";
        if (b.pawn_count[c] != fresh.pawn_count[c]) return "pawn_count";
        // Zero can end a list because it is no playing square; a1 is 0x44. With eight white
        // pieces, entry 8 must be 0.
        if (b.piece_list[c][b.piece_count[c]] != 0) return "piece_list terminator";
        if (b.pawn_list[c][b.pawn_count[c]] != 0) return "pawn_list terminator";
        if (piece_kind_of[b.square[b.piece_list[c][0]]] != 5) return "king not first";
        // Kinds may repeat but never rise along the list, so a promoted piece must be filed among
        // its own kind and not just appended.
        for (int i = 1; i < b.piece_count[c]; i++)
            if (piece_kind_of[b.square[b.piece_list[c][i]]] > piece_kind_of[b.square[b.piece_list[c][i - 1]]])
                return "piece_list kind order";
        if (std::memcmp(b.pawn_files[c], fresh.pawn_files[c], sizeof b.pawn_files[c]) != 0) return "pawn_files";
    }
    if (b.total_count != fresh.total_count) return "total_count";
    if (std::memcmp(b.index_count, fresh.index_count, sizeof b.index_count) != 0) return "index_count";
    if (b.pst_opening != fresh.pst_opening || b.pst_endgame != fresh.pst_endgame) return "pst sums";
    if (b.key != fresh.key) return "key";
    if (b.pawn_key != fresh.pawn_key) return "pawn_key";
    if (b.material_key != fresh.material_key) return "material_key";
    return "";
}

// --- test-only move generation ------------------------------------------

inline bool test_attacked(const Board& b, Square to, int colour) {
    // Looks back from the target to where an attacking pawn would stand. For a black pawn
    // attacking e1 (0x48), behind is e2 (0x58), and its neighbour 0x57 is d2.
    Square behind = to - pawn_step[colour];
    if (b.square[behind - 1] == pawn_of[colour] || b.square[behind + 1] == pawn_of[colour]) return true;
    for (int i = 0; i < 64; i++) {
        Square from = index_to_square[i];
        Piece p = b.square[from];
        if (p == EMPTY || piece_is_pawn(p) || piece_side(p) != colour || piece_steps[p] == nullptr) continue;
        bool slider = p & (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK);
        for (const int* s = piece_steps[p]; *s != 0; s++) {
            for (Square t = from + *s; b.square[t] != EDGE; t += *s) {
                // The target is tested before the blocker, so an occupied square counts as
                // attacked whichever side holds it, while nothing beyond the first piece on a ray
                // is reached.
                if (t == to) return true;
                if (b.square[t] != EMPTY || !slider) break;
            }
        }
    }
    return false;
}

inline void test_add_pawn_move(std::vector<Move>& out, Square from, Square to, int kind = MOVE_NORMAL) {
    // A move onto a promotion square becomes four moves, one per promotion index, and kind is then
    // ignored.
    if (square_is_promotion[to]) {
        for (int p = 0; p < 4; p++) out.push_back(move_build(from, to, MOVE_PROMOTION, p));
    } else {
        out.push_back(move_build(from, to, kind));
    }
}

// Pseudo-legal moves of the side to move, castling only through empty and
// unattacked squares.
inline std::vector<Move> test_pseudo_moves(const Board& b) {
    std::vector<Move> out;
    int me = b.turn, opp = me ^ 1;
    for (int i = 0; i < 64; i++) {
        Square from = index_to_square[i];
        Piece p = b.square[from];
        if (p == EMPTY || piece_side(p) != me) continue;
        if (piece_is_pawn(p)) {
            Square one = from + pawn_step[me];
            // The double step is nested here because it needs both squares empty: from e2 (0x58),
            // one is 0x68 and two is 0x78.
            if (b.square[one] == EMPTY) {
                test_add_pawn_move(out, from, one);
                Square two = one + pawn_step[me];
                // Rows count the border below the board, so rank 2 is row 5 (a2 is 0x54) and rank
                // 7 is row 10 (a7 is 0xA4).
                int start_row = me == WHITE ? 5 : 10;
                if (square_row(from) == start_row && b.square[two] == EMPTY) out.push_back(move_build(from, two));
            }
            // Captures are tried even when the square ahead is blocked; they lie one file to
            // either side of it.
            for (int side = -1; side <= 1; side += 2) {
                Square to = one + side;
                if (b.square[to] != EDGE && b.square[to] != EMPTY && piece_has_side(b.square[to], opp))
                    test_add_pawn_move(out, from, to);
                // An en-passant target is empty, so the capture test above cannot have added the
                // same move. The field is 0 when there is no target, which no pawn capture can
                // reach.
                if (to == b.en_passant_square) out.push_back(move_build(from, to, MOVE_EN_PASSANT));
            }
            continue;
        }
        bool slider = p & (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK);
        for (const int* s = piece_steps[p]; *s != 0; s++) {
            for (Square to = from + *s; b.square[to] != EDGE; to += *s) {
                // A ray ends at the first piece, which is captured if it is the opponent's. Steps
                // of non-sliding pieces end after one empty square, through the break below.
                if (b.square[to] != EMPTY) {
                    if (piece_has_side(b.square[to], opp)) out.push_back(move_build(from, to));
                    break;
                }
                out.push_back(move_build(from, to));
                if (!slider) break;
            }
        }
    }
    Square king = board_king(b, me);
    // These are e1 and e8, so castling is generated only from the standard king square. The rook
    // is not looked up; the castle flag stands for it.
    const int base = me == WHITE ? 0x48 : 0xB8;
    if (king == base && !test_attacked(b, king, opp)) {
        int short_flag = me == WHITE ? CASTLE_WHITE_SHORT : CASTLE_BLACK_SHORT;
        int long_flag = me == WHITE ? CASTLE_WHITE_LONG : CASTLE_BLACK_LONG;
        // Only the crossed square is tested for attack here. An attacked destination is left to
        // test_legal_moves, which looks at the king after the move.
        if ((b.castle_flags & short_flag) && b.square[base + 1] == EMPTY && b.square[base + 2] == EMPTY &&
            !test_attacked(b, base + 1, opp))
            out.push_back(move_build(base, base + 2, MOVE_CASTLE));
        // The b-file square, base - 3, must be empty for the rook to pass but may be attacked,
        // since the king never crosses it.
        if ((b.castle_flags & long_flag) && b.square[base - 1] == EMPTY && b.square[base - 2] == EMPTY &&
            b.square[base - 3] == EMPTY && !test_attacked(b, base - 1, opp))
            out.push_back(move_build(base, base - 2, MOVE_CASTLE));
    }
    return out;
}

// The legal subset: the mover's king is not left attacked.
inline std::vector<Move> test_legal_moves(Board& b) {
    std::vector<Move> legal;
    // The whole list is built before the first move is made, so making and taking back moves on b
    // inside the loop cannot disturb it.
    for (Move m : test_pseudo_moves(b)) {
        UndoRecord u;
        // The mover is saved before move_make passes the turn; the attack test needs the king of
        // the side that just moved.
        int me = b.turn;
        move_make(b, m, u);
        if (!test_attacked(b, board_king(b, me), me ^ 1)) legal.push_back(m);
        // Taken back for rejected moves too, so each move starts from the same position and the
        // caller gets b back as it was.
        move_unmake(b, m, u);
    }
    return legal;
}
