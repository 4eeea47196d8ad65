// Board set-up: the FEN reader, the builder of every derived field and the
// legal-position checks, copying, history compaction and the debug
// consistency check.
#include "board/board.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/util.h"
#include "board/attack.h"
#include "board/bits.h"
#include "board/keys.h"
#include "board/move.h"
#include "board/psq.h"
#include "board/tables.h"

namespace {

const Piece PIECE_CODES[PIECE_INDEX_COUNT] = {WHITE_PAWN,  BLACK_PAWN,  WHITE_KNIGHT, BLACK_KNIGHT,
                                              WHITE_BISHOP, BLACK_BISHOP, WHITE_ROOK,  BLACK_ROOK,
                                              WHITE_QUEEN, BLACK_QUEEN, WHITE_KING,   BLACK_KING};

// Halfmove values beyond this are all the same to the engine (a fifty-move
// draw) and are clamped anyway; saturating keeps the parse free of overflow.
constexpr int FEN_NUMBER_CAP = 1000000;

FenResult fen_bad(int pos) { return FenResult{FEN_BAD, pos, false}; }

// The en-passant square survives only when a pawn of the side to move stands
// beside the pawn that just stepped twice; otherwise it would put a useless
// term into the key and split identical positions.
bool en_passant_usable(const Board& b, Square ep) {
    int me = b.turn;
    Square pawn = ep - pawn_step[me];
    return b.square[ep] == EMPTY && b.square[pawn] == pawn_of[me ^ 1] &&
           (b.square[pawn - 1] == pawn_of[me] || b.square[pawn + 1] == pawn_of[me]);
}

// Piece list of one colour, in scan order, then stably sorted by decreasing
// kind so the king comes first and every kind forms one run.
bool build_piece_list(Board& b, int colour) {
    int* list = b.piece_list[colour];
    int count = 0;
    int kings = 0;
    for (int i = 0; i < 64; i++) {
        Square sq = index_to_square[i];
        Piece p = b.square[sq];
        if (p == EMPTY) continue;
        if (p < 0 || p > 255 || piece_to_index[p] < 0) return false;
        if (piece_side(p) != colour || piece_is_pawn(p)) continue;
        if (count == 16) return false;
        list[count] = sq;
        b.list_index[sq] = count++;
        b.total_count++;
        b.index_count[piece_to_index[p]]++;
        if (piece_kind_of[p] == KIND_KING) kings++;
    }
    if (kings != 1) return false;
    list[count] = 0;
    b.piece_count[colour] = count;
    for (int i = 1; i < count; i++) {
        Square sq = list[i];
        int kind = piece_kind_of[b.square[sq]];
        int j = i;
        for (; j > 0 && piece_kind_of[b.square[list[j - 1]]] < kind; j--) {
            list[j] = list[j - 1];
            b.list_index[list[j]] = j;
        }
        list[j] = sq;
        b.list_index[sq] = j;
    }
    return true;
}

bool build_pawn_list(Board& b, int colour) {
    int* list = b.pawn_list[colour];
    int count = 0;
    for (int f = 0; f < 16; f++) b.pawn_files[colour][f] = 0;
    for (int i = 0; i < 64; i++) {
        Square sq = index_to_square[i];
        if (b.square[sq] != pawn_of[colour]) continue;
        if (count == 8 || square_is_promotion[sq]) return false;
        list[count] = sq;
        b.list_index[sq] = count++;
        b.total_count++;
        b.index_count[piece_to_index[pawn_of[colour]]]++;
        b.pawn_files[colour][square_file(sq)] |= row_bit[relative_row(colour, sq)];
    }
    list[count] = 0;
    b.pawn_count[colour] = count;
    return b.piece_count[colour] + count <= 16;
}

// Everything derived from square, turn, castle_flags and en_passant_square,
// except the history. False when the squares cannot form a position.
bool build_derived(Board& b) {
    for (int sq = 0; sq < 256; sq++) b.list_index[sq] = -1;
    std::memset(b.piece_list, 0, sizeof b.piece_list);
    std::memset(b.pawn_list, 0, sizeof b.pawn_list);
    std::memset(b.index_count, 0, sizeof b.index_count);
    b.total_count = 0;
    for (int colour = WHITE; colour <= BLACK; colour++)
        if (!build_piece_list(b, colour) || !build_pawn_list(b, colour)) return false;
    // Every square now holds a valid piece code or nothing.
    b.occupied = 0;
    std::memset(b.piece_bits, 0, sizeof b.piece_bits);
    std::memset(b.side_bits, 0, sizeof b.side_bits);
    for (int i = 0; i < 64; i++) {
        Piece p = b.square[index_to_square[i]];
        if (p == EMPTY) continue;
        b.occupied |= uint64_t{1} << i;
        b.piece_bits[piece_to_index[p]] |= uint64_t{1} << i;
        b.side_bits[piece_side(p)] |= uint64_t{1} << i;
    }
    board_pst_recompute(b);
    b.key = board_key_full(b);
    b.pawn_key = board_pawn_key_full(b);
    b.material_key = board_material_key_full(b);
    return true;
}

int fen_read_number(const char* text) {
    int value = 0;
    for (; *text >= '0' && *text <= '9'; text++) value = std::min(value * 10 + (*text - '0'), FEN_NUMBER_CAP);
    return value;
}

// The castling letters in the order FEN writes them. A right only counts with
// king and rook on their home squares; a letter without them is skipped.
struct CastleLetter {
    char letter;
    int flag;
    Square king_square;
    Piece king;
    Square rook_square;
    Piece rook;
};
const CastleLetter CASTLE_LETTERS[4] = {
    {'K', CASTLE_WHITE_SHORT, E1, WHITE_KING, H1, WHITE_ROOK},
    {'Q', CASTLE_WHITE_LONG, E1, WHITE_KING, A1, WHITE_ROOK},
    {'k', CASTLE_BLACK_SHORT, E8, BLACK_KING, H8, BLACK_ROOK},
    {'q', CASTLE_BLACK_LONG, E8, BLACK_KING, A8, BLACK_ROOK},
};

// The standard array's kings and rooks, by right (the order of the flags).
constexpr Square STANDARD_KING[2] = {E1, E8};
constexpr Square STANDARD_ROOK[4] = {H1, A1, H8, A8};

int fen_castle_field(Board& b, const char* fen, int pos) {
    for (const CastleLetter& right : CASTLE_LETTERS) {
        if (fen[pos] != right.letter) continue;
        if (b.square[right.king_square] == right.king && b.square[right.rook_square] == right.rook)
            b.castle_flags |= right.flag;
        pos++;
    }
    return pos;
}

// The king of `colour` on its back rank, or 0.
Square back_rank_king(const Board& b, int colour) {
    Piece king = colour == WHITE ? WHITE_KING : BLACK_KING;
    for (int file = FILE_A; file <= FILE_H; file++) {
        Square sq = relative_square(colour, file, ROW_1);
        if (b.square[sq] == king) return sq;
    }
    return 0;
}

// The rook square a Chess960 castling letter names, or 0: a file letter
// names it outright, K and Q (X-FEN) the outermost rook on that wing.
Square fen_castle_rook(const Board& b, char c, int colour, Square king) {
    Piece rook = colour == WHITE ? WHITE_ROOK : BLACK_ROOK;
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'h') {
        Square sq = relative_square(colour, file_from_letter(lower), ROW_1);
        return sq != king && b.square[sq] == rook ? sq : 0;
    }
    int step = lower == 'k' ? -1 : 1;
    for (Square sq = relative_square(colour, lower == 'k' ? FILE_H : FILE_A, ROW_1); sq != king; sq += step)
        if (b.square[sq] == rook) return sq;
    return 0;
}

// Shredder-FEN (the rooks' files: HAha) or X-FEN (KQkq for the outermost
// rooks, a file for an inner one), in any order. In a Chess960 game a right
// whose king and rook are not on the back rank is a broken FEN, not a
// right to drop: the GUI and the engine would play different games.
// False with `pos` on the faulty letter; true with it past the field.
bool fen_castle_field_960(Board& b, const char* fen, int& pos) {
    for (; fen[pos] != ' ' && fen[pos] != '\0'; pos++) {
        char c = fen[pos];
        bool known = c == 'K' || c == 'Q' || c == 'k' || c == 'q' || (c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'h');
        if (!known) return false;
        int colour = c >= 'a' ? BLACK : WHITE;
        Square king = back_rank_king(b, colour);
        Square rook = king != 0 ? fen_castle_rook(b, c, colour, king) : 0;
        if (rook == 0) return false;
        int right = 2 * colour + (rook > king ? 0 : 1);
        if (b.castle_flags & (1 << right)) return false;  // a wing named twice
        b.castle_flags |= 1 << right;
        b.castling.rook[right] = rook;
    }
    return true;
}

// The squares strictly between a and b on their rank, and b itself.
uint64_t squares_to(Square a, Square b) {
    return between_bits[square_to_index[a]][square_to_index[b]] | square_bit[b];
}

// Everything a right needs while it lasts; the king and the rook stay on
// their squares as long as it does.
void castle_right_build(CastleSetup& c, int right, Square king) {
    int colour = right >> 1;
    bool short_side = (right & 1) == 0;
    Square rook = c.rook[right];
    Square king_to = relative_square(colour, short_side ? FILE_G : FILE_C, ROW_1);
    Square rook_to = relative_square(colour, short_side ? FILE_F : FILE_D, ROW_1);
    uint64_t pieces = square_bit[king] | square_bit[rook];
    c.move[right] = move_build(king, king_to, MOVE_CASTLE);
    c.empty[right] = (squares_to(king, king_to) | squares_to(rook, rook_to)) & ~pieces;
    // The destination counts even when the king stays: the rook leaving may
    // open the back rank onto it.
    c.crossed[right] = squares_to(king, king_to);
    c.keep[square_to_index[king]] &= static_cast<uint8_t>(~(3 << (2 * colour)));
    c.keep[square_to_index[rook]] &= static_cast<uint8_t>(~(1 << right));
    if (king != STANDARD_KING[colour] || rook != STANDARD_ROOK[right]) c.any_array = true;
}

// The set-up of the rights the board has. A right it lacks now never comes
// back: its entries stay empty and its rook is taken to be in the corner.
void castle_setup_build(Board& b) {
    CastleSetup& c = b.castling;
    c.any_array = false;
    for (int i = 0; i < 64; i++) c.keep[i] = 15;
    for (int right = 0; right < 4; right++) {
        c.move[right] = MOVE_NONE;
        c.empty[right] = c.crossed[right] = 0;
        if (b.castle_flags & (1 << right))
            castle_right_build(c, right, b.piece_list[right >> 1][0]);
        else
            c.rook[right] = STANDARD_ROOK[right];
    }
}

// board_init_list's work; false for an illegal position.
bool init_checked(Board& b) {
    if (!build_derived(b)) return false;
    castle_setup_build(b);
    b.capture_square = 0;
    b.moved_piece = 0;
    b.last_move = MOVE_NONE;
    // The filler keys stand for the unknown earlier positions of the reversible
    // run. A clock beyond the game limit means a fifty-move draw either way, so
    // clamping it keeps the run inside the history without changing any result.
    b.fifty_count = std::clamp(b.fifty_count, 0, HISTORY_GAME_LIMIT);
    for (int i = 0; i < b.fifty_count; i++) b.history[i] = 0;
    b.history_size = b.fifty_count;
    int opp = b.turn ^ 1;
    return !square_attacked_by(b, board_king(b, opp), b.turn);
}

// The texts the program itself supplies (the start position, the bench) are
// known to be good: a failure there is a fault of the program.
[[noreturn]] void fen_fatal(const FenResult& r) {
    char text[64];
    board_fen_message(r, text, sizeof text);
    fatal_error("%s\n", text);
}

}  // namespace

FenResult board_read_fen(Board& b, const char* fen, bool chess960) {
    int pos = 0;
    for (int sq = 0; sq < 256; sq++) b.square[sq] = EDGE;
    for (int i = 0; i < 64; i++) b.square[index_to_square[i]] = EMPTY;
    b.turn = -1;
    b.castle_flags = 0;
    b.en_passant_square = 0;
    b.fifty_count = 0;
    b.castling.chess960 = chess960;
    for (int right = 0; right < 4; right++) b.castling.rook[right] = STANDARD_ROOK[right];

    for (int rank = 7; rank >= 0; rank--) {
        int file = 0;
        while (file < 8) {
            char c = fen[pos];
            if (c >= '1' && c <= '8') {
                if (file + (c - '0') > 8) return fen_bad(pos);
                file += c - '0';
            } else {
                const char* letter = c != '\0' ? std::strchr(PIECE_LETTERS, c) : nullptr;
                if (letter == nullptr) return fen_bad(pos);
                b.square[index_to_square[rank * 8 + file]] = PIECE_CODES[letter - PIECE_LETTERS];
                file++;
            }
            pos++;
        }
        if (rank > 0) {
            if (fen[pos] != '/') return fen_bad(pos);
            pos++;
        }
    }

    if (fen[pos] != ' ') return fen_bad(pos);
    pos++;
    if (fen[pos] == 'w')
        b.turn = WHITE;
    else if (fen[pos] == 'b')
        b.turn = BLACK;
    else
        return fen_bad(pos);
    pos++;
    if (fen[pos] != ' ') return fen_bad(pos);
    pos++;

    if (fen[pos] == '-')
        pos++;
    else if (!chess960)
        pos = fen_castle_field(b, fen, pos);
    else if (!fen_castle_field_960(b, fen, pos))
        return fen_bad(pos);
    if (fen[pos] != ' ') return fen_bad(pos);
    pos++;

    if (fen[pos] == '-') {
        pos++;
    } else {
        if (fen[pos] < 'a' || fen[pos] > 'h') return fen_bad(pos);
        int file = file_from_letter(fen[pos]);
        pos++;
        if (fen[pos] != (b.turn == WHITE ? '6' : '3')) return fen_bad(pos);
        Square ep = square_at(file, row_from_digit(fen[pos]));
        pos++;
        if (en_passant_usable(b, ep)) b.en_passant_square = ep;
    }

    if (fen[pos] == ' ' && fen[pos + 1] >= '0' && fen[pos + 1] <= '9') b.fifty_count = fen_read_number(fen + pos + 1);

    if (!init_checked(b)) return FenResult{FEN_ILLEGAL, 0, false};
    // Ten or more white bishops: accepted, and worth a warning to whoever reads the text.
    return FenResult{FEN_OK, 0, b.index_count[piece_to_index[WHITE_BISHOP]] >= 10};
}

void board_fen_message(const FenResult& r, char* text, size_t size) {
    if (r.status == FEN_BAD)
        std::snprintf(text, size, "board_from_fen(): bad FEN (pos=%d)", r.pos);
    else
        std::snprintf(text, size, "%s", r.status == FEN_ILLEGAL ? "board_init_list(): illegal position" : "");
}

void board_from_fen(Board& b, const char* fen, bool chess960) {
    FenResult r = board_read_fen(b, fen, chess960);
    if (r.status != FEN_OK) fen_fatal(r);
}

void board_init_list(Board& b) {
    if (!init_checked(b)) fen_fatal(FenResult{FEN_ILLEGAL, 0, false});
}

void board_pst_recompute(Board& b) {
    b.pst_opening = 0;
    b.pst_endgame = 0;
    for (int i = 0; i < 64; i++) {
        Piece p = b.square[index_to_square[i]];
        if (p == EMPTY) continue;
        b.pst_opening += pst_value(piece_to_index[p], i, 0);
        b.pst_endgame += pst_value(piece_to_index[p], i, 1);
    }
}

void board_clone(Board& dst, const Board& src) { std::memcpy(&dst, &src, sizeof(Board)); }

void board_history_compact(Board& b) {
    if (b.history_size < HISTORY_GAME_LIMIT) return;
    std::memmove(b.history, b.history + b.history_size - HISTORY_KEEP, HISTORY_KEEP * sizeof(uint64_t));
    b.history_size = HISTORY_KEEP;
    // A run of reversible plies this long is a fifty-move draw already; the
    // clamped clock still says so and no scan reaches past the kept keys.
    b.fifty_count = std::min(b.fifty_count, HISTORY_KEEP);
}

namespace {

bool consistent_lists(const Board& b, const Board& fresh, int colour) {
    if (b.piece_count[colour] != fresh.piece_count[colour] || b.pawn_count[colour] != fresh.pawn_count[colour])
        return false;
    for (int i = 0; i < 32; i++) {
        Square sq = b.piece_list[colour][i];
        if (i >= b.piece_count[colour]) {
            if (sq != 0) return false;
            continue;
        }
        Piece p = b.square[sq];
        if (!square_is_on_board(sq) || b.list_index[sq] != i || piece_side(p) != colour || piece_is_pawn(p))
            return false;
        if (i == 0 ? piece_kind_of[p] != KIND_KING : piece_kind_of[p] > piece_kind_of[b.square[b.piece_list[colour][i - 1]]])
            return false;
    }
    for (int i = 0; i < 16; i++) {
        Square sq = b.pawn_list[colour][i];
        if (i >= b.pawn_count[colour]) {
            if (sq != 0) return false;
            continue;
        }
        if (!square_is_on_board(sq) || b.list_index[sq] != i || b.square[sq] != pawn_of[colour]) return false;
    }
    return std::memcmp(b.pawn_files[colour], fresh.pawn_files[colour], sizeof b.pawn_files[colour]) == 0;
}

}  // namespace

bool board_is_consistent(const Board& b) {
    // Scratch copy per thread: the check runs after every move in debug builds,
    // where a 36 KB board on the stack of each call would be wasteful.
    static thread_local Board fresh;
    std::memcpy(&fresh, &b, offsetof(Board, history));
    if (!build_derived(fresh)) return false;
    for (int sq = 0; sq < 256; sq++)
        if ((b.list_index[sq] < 0) != (fresh.list_index[sq] < 0)) return false;
    for (int colour = WHITE; colour <= BLACK; colour++)
        if (!consistent_lists(b, fresh, colour)) return false;
    if (b.total_count != fresh.total_count || b.occupied != fresh.occupied ||
        std::memcmp(b.piece_bits, fresh.piece_bits, sizeof b.piece_bits) != 0 ||
        std::memcmp(b.side_bits, fresh.side_bits, sizeof b.side_bits) != 0 ||
        std::memcmp(b.index_count, fresh.index_count, sizeof b.index_count) != 0)
        return false;
    if (b.pst_opening != fresh.pst_opening || b.pst_endgame != fresh.pst_endgame) return false;
    if (b.key != fresh.key || b.pawn_key != fresh.pawn_key || b.material_key != fresh.material_key) return false;
    if (b.en_passant_square != 0 && !en_passant_usable(b, b.en_passant_square)) return false;
    return b.history_size >= b.fifty_count && b.history_size <= HISTORY_CAPACITY;
}
