// Move generators. Pieces are visited in piece-list order (king first), pawns
// in pawn-list order, steps in the order of the step lists; the search breaks
// ties between equally scored moves by list position, so this order is part
// of the engine's play. Everything but evasions and movegen_all_legal is
// pseudo-legal.
#include "board/movegen.h"

#include "board/bits.h"
#include "board/move.h"
#include "board/tables.h"

namespace {

enum GenMode { GEN_ALL, GEN_CAPTURES, GEN_QUIETS };

constexpr int KIND_MASK = ~(PIECE_FLAG_WHITE | PIECE_FLAG_BLACK);
constexpr Move CASTLE_BITS = MOVE_CASTLE << 14;
constexpr Move PROMOTION_BITS = MOVE_PROMOTION << 14;
constexpr Move EN_PASSANT_BITS = MOVE_EN_PASSANT << 14;

// A move's from-field, computed once per piece.
inline int from_bits(Square from) { return square_to_index[from] << 6; }

inline void add(MoveList& list, int fb, Square to) {
    list.moves[list.count++] = static_cast<Move>(fb | square_to_index[to]);
}

inline void add_kind(MoveList& list, int fb, Square to, Move kind_bits) {
    list.moves[list.count++] = static_cast<Move>(fb | square_to_index[to] | kind_bits);
}

// Queen first: the likeliest choice leads; then knight, rook, bishop.
inline void add_promotions(MoveList& list, int fb, Square to) {
    Move base = static_cast<Move>(fb | square_to_index[to] | PROMOTION_BITS);
    Move* out = list.moves + list.count;
    out[0] = base | move_promotion_bits(PROMOTION_QUEEN);
    out[1] = base | move_promotion_bits(PROMOTION_KNIGHT);
    out[2] = base | move_promotion_bits(PROMOTION_ROOK);
    out[3] = base | move_promotion_bits(PROMOTION_BISHOP);
    list.count += 4;
}

// One knight or king step under the mode's target rule.
template <int MODE>
inline void gen_step(MoveList& list, const Board& b, int fb, Square to, int enemy_flag) {
    Piece target = b.square[to];
    if (MODE == GEN_ALL) {
        if (target == EMPTY || (target & enemy_flag)) add(list, fb, to);
    } else if (MODE == GEN_CAPTURES) {
        if (target & enemy_flag) add(list, fb, to);
    } else {
        if (target == EMPTY) add(list, fb, to);
    }
}

// One slider ray: empty squares (except for captures only), then the first
// occupied cell when it is an enemy (except for quiets only).
template <int MODE>
inline void gen_ray(MoveList& list, const Board& b, int fb, Square from, int step, int enemy_flag) {
    Square to = from + step;
    while (b.square[to] == EMPTY) {
        if (MODE != GEN_CAPTURES) add(list, fb, to);
        to += step;
    }
    if (MODE != GEN_QUIETS && (b.square[to] & enemy_flag)) add(list, fb, to);
}

// A slider's capture along one ray: the ray's nearest piece, taken when it
// is the enemy's. The move is written whatever stands there and kept by
// counting it, so the ray costs no branch at all; an empty ray has no
// nearest bit, so nothing is counted.
template <int STEP>
inline void gen_ray_capture(MoveList& list, const Board& b, int fb, int index, uint64_t enemies) {
    constexpr int D = direction_of_step(STEP);
    int nearest = bits_nearest(ray_bits[D][index] & b.occupied, STEP);
    list.moves[list.count] = static_cast<Move>(fb | (nearest & 63));
    list.count += (bits_nearest_bit(nearest) & enemies) != 0;
}

// Most knights capture nothing, so for captures the eight targets are first
// tested together against the enemy's squares: one branch the predictor gets
// right instead of eight that follow no pattern.
template <int MODE>
inline void gen_knight(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    if (MODE == GEN_CAPTURES && !(reach_bits[REACH_KNIGHT][square_to_index[from]] & b.side_bits[piece_side(enemy_flag)]))
        return;
    gen_step<MODE>(list, b, fb, from - 33, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 31, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 18, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 14, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 14, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 18, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 31, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 33, enemy_flag);
}

template <int MODE>
inline void gen_king(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    if (MODE == GEN_CAPTURES && !(reach_bits[REACH_KING][square_to_index[from]] & b.side_bits[piece_side(enemy_flag)])) return;
    gen_step<MODE>(list, b, fb, from - 17, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 16, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 15, enemy_flag);
    gen_step<MODE>(list, b, fb, from - 1, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 1, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 15, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 16, enemy_flag);
    gen_step<MODE>(list, b, fb, from + 17, enemy_flag);
}

// Every square a slider with these steps could reach on an empty board.
template <int... STEPS>
inline uint64_t slider_reach(int index) {
    constexpr bool DIAGONAL = ((STEPS == -17 || STEPS == -15 || STEPS == 15 || STEPS == 17) || ...);
    constexpr bool LINE = ((STEPS == -16 || STEPS == -1 || STEPS == 1 || STEPS == 16) || ...);
    return (DIAGONAL ? reach_bits[REACH_DIAGONAL][index] : 0) | (LINE ? reach_bits[REACH_LINE][index] : 0);
}

// A slider's rays in the order of its step list (a comma fold runs left to
// right): captures read the nearest piece of each ray from the occupancy
// bits, the other modes walk the rays.
template <int MODE, int... STEPS>
inline void gen_slider(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    if constexpr (MODE == GEN_CAPTURES) {
        int index = square_to_index[from];
        uint64_t enemies = b.side_bits[piece_side(enemy_flag)];
        if (!(slider_reach<STEPS...>(index) & enemies)) return;
        (gen_ray_capture<STEPS>(list, b, fb, index, enemies), ...);
    } else {
        (gen_ray<MODE>(list, b, fb, from, STEPS, enemy_flag), ...);
    }
}

template <int MODE>
inline void gen_bishop(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    gen_slider<MODE, -17, -15, 15, 17>(list, b, fb, from, enemy_flag);
}

template <int MODE>
inline void gen_rook(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    gen_slider<MODE, -16, -1, 1, 16>(list, b, fb, from, enemy_flag);
}

template <int MODE>
inline void gen_queen(MoveList& list, const Board& b, int fb, Square from, int enemy_flag) {
    gen_slider<MODE, -17, -16, -15, -1, 1, 15, 16, 17>(list, b, fb, from, enemy_flag);
}

// Forced into each caller's piece loop: left to itself the compiler keeps it
// out of line for its size, and the call with its register saves came to
// about a twentieth of perft's instructions.
template <int MODE>
[[gnu::always_inline]] inline void gen_piece(MoveList& list, const Board& b, Square from, int enemy_flag) {
    int fb = from_bits(from);
    switch (b.square[from] & KIND_MASK) {
        case PIECE_FLAG_KNIGHT: gen_knight<MODE>(list, b, fb, from, enemy_flag); break;
        case PIECE_FLAG_BISHOP: gen_bishop<MODE>(list, b, fb, from, enemy_flag); break;
        case PIECE_FLAG_ROOK: gen_rook<MODE>(list, b, fb, from, enemy_flag); break;
        case PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK: gen_queen<MODE>(list, b, fb, from, enemy_flag); break;
        default: gen_king<MODE>(list, b, fb, from, enemy_flag); break;
    }
}

// The list runs king, queens, rooks, bishops, knights, so each kind gets its
// own loop: a run of one kind ends where the search tree rarely changes it,
// while a switch per piece mispredicted at every change of kind.
template <int MODE>
void gen_pieces(MoveList& list, const Board& b, int me) {
    int enemy_flag = side_flag(me ^ 1);
    const int* p = b.piece_list[me];
    gen_king<MODE>(list, b, from_bits(*p), *p, enemy_flag);
    for (++p; (b.square[*p] & KIND_MASK) == (PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK); ++p)
        gen_queen<MODE>(list, b, from_bits(*p), *p, enemy_flag);
    for (; (b.square[*p] & KIND_MASK) == PIECE_FLAG_ROOK; ++p) gen_rook<MODE>(list, b, from_bits(*p), *p, enemy_flag);
    for (; (b.square[*p] & KIND_MASK) == PIECE_FLAG_BISHOP; ++p)
        gen_bishop<MODE>(list, b, from_bits(*p), *p, enemy_flag);
    // The terminator's cell 0 is border, whose code shares the knight's bit.
    for (; *p; ++p) gen_knight<MODE>(list, b, from_bits(*p), *p, enemy_flag);
}

// A pawn move onto `to`: the four promotions on the last rank, else the plain move.
inline void add_pawn_move(MoveList& list, int fb, Square to) {
    if (square_is_promotion[to]) {
        add_promotions(list, fb, to);
    } else {
        add(list, fb, to);
    }
}

template <int ME>
inline void gen_pawn_all(MoveList& list, const Board& b, Square from) {
    constexpr int p = ME == WHITE ? 16 : -16;
    constexpr int enemy_flag = side_flag(ME ^ 1);
    int fb = from_bits(from);
    if (b.square[from + p - 1] & enemy_flag) add_pawn_move(list, fb, from + p - 1);
    if (b.square[from + p + 1] & enemy_flag) add_pawn_move(list, fb, from + p + 1);
    if (b.square[from + p] == EMPTY) {
        add_pawn_move(list, fb, from + p);
        if (relative_row(ME, from) == ROW_2 && b.square[from + 2 * p] == EMPTY) add(list, fb, from + 2 * p);
    }
}

template <int ME>
void gen_pawns_all(MoveList& list, const Board& b) {
    for (const int* q = b.pawn_list[ME]; *q; ++q) gen_pawn_all<ME>(list, b, *q);
}

// The step from a pinned piece towards its king, 0 for a free piece.
inline int pin_step_of(const PinSet& pins, Square sq) {
    for (int k = 0; k < pins.count; ++k)
        if (pins.square[k] == sq) return pins.step[k];
    return 0;
}

// Keeps, of the moves from `start` on, those that stay on the pin line.
void keep_on_line(MoveList& list, int start, Square king, int step) {
    int kept = start;
    for (int i = start; i < list.count; ++i) {
        Move m = list.moves[i];
        list.moves[kept] = m;
        kept += delta_ray_step(king - index_to_square[m & 63]) == step;
    }
    list.count = kept;
}

// Keeps, of the king moves from `start` on, those onto unattacked squares.
// The king still stands on its square, but out of check no enemy ray runs
// through it, so the test needs no board change.
void keep_safe_king(MoveList& list, int start, const Board& b) {
    int kept = start;
    for (int i = start; i < list.count; ++i) {
        Move m = list.moves[i];
        list.moves[kept] = m;
        kept += !square_attacked_by(b, index_to_square[m & 63], b.turn ^ 1);
    }
    list.count = kept;
}

template <int ME>
void gen_all_legal(MoveList& list, Board& b, const PinSet& pins) {
    constexpr int enemy_flag = side_flag(ME ^ 1);
    const int* p = b.piece_list[ME];
    Square king = *p;
    gen_king<GEN_ALL>(list, b, from_bits(king), king, enemy_flag);
    keep_safe_king(list, 0, b);
    if (pins.count == 0) {
        for (++p; *p; ++p) gen_piece<GEN_ALL>(list, b, *p, enemy_flag);
        gen_pawns_all<ME>(list, b);
    } else {
        for (++p; *p; ++p) {
            int start = list.count;
            gen_piece<GEN_ALL>(list, b, *p, enemy_flag);
            if (int step = pin_step_of(pins, *p)) keep_on_line(list, start, king, step);
        }
        for (const int* q = b.pawn_list[ME]; *q; ++q) {
            int start = list.count;
            gen_pawn_all<ME>(list, b, *q);
            if (int step = pin_step_of(pins, *q)) keep_on_line(list, start, king, step);
        }
    }
    if (b.en_passant_square) {
        // Two pawns leave one rank at once, which no pin test sees: play it.
        int start = list.count;
        movelist_add_en_passant(list, b, b.en_passant_square);
        int kept = start;
        for (int i = start; i < list.count; ++i) {
            Move m = list.moves[i];
            UndoRecord u;
            move_make(b, m, u);
            bool safe = !square_attacked_by(b, king, ME ^ 1);
            move_unmake(b, m, u);
            list.moves[kept] = m;
            kept += safe;
        }
        list.count = kept;
    }
    int start = list.count;
    movegen_castles(list, b);
    keep_safe_king(list, start, b);
}

// Pawns on the a- and h-files, and on the rank before promotion, as square bits.
constexpr uint64_t FILE_A_BITS = 0x0101010101010101ull;
constexpr uint64_t FILE_H_BITS = FILE_A_BITS << 7;
constexpr uint64_t PROMOTION_FROM_BITS[2] = {0x00FF000000000000ull, 0x000000000000FF00ull};

// Most positions hold no pawn capture and no pawn about to promote: the
// pawns' capture squares, taken all at once, tell so without the pawn walk.
template <int ME>
inline bool pawns_have_captures(const Board& b) {
    const uint64_t pawns = b.piece_bits[2 * KIND_PAWN + ME];
    const uint64_t targets = ME == WHITE ? ((pawns & ~FILE_A_BITS) << 7) | ((pawns & ~FILE_H_BITS) << 9)
                                         : ((pawns & ~FILE_A_BITS) >> 9) | ((pawns & ~FILE_H_BITS) >> 7);
    return (targets & b.side_bits[ME ^ 1]) || (pawns & PROMOTION_FROM_BITS[ME]);
}

template <int ME>
void gen_pawns_captures(MoveList& list, const Board& b) {
    constexpr int p = ME == WHITE ? 16 : -16;
    constexpr int enemy_flag = side_flag(ME ^ 1);
    if (!pawns_have_captures<ME>(b)) return;
    for (const int* q = b.pawn_list[ME]; *q; ++q) {
        Square from = *q;
        int fb = from_bits(from);
        if (relative_row(ME, from) == ROW_7) {
            if (b.square[from + p - 1] & enemy_flag) add_promotions(list, fb, from + p - 1);
            if (b.square[from + p + 1] & enemy_flag) add_promotions(list, fb, from + p + 1);
            if (b.square[from + p] == EMPTY) add_promotions(list, fb, from + p);
        } else {
            if (b.square[from + p - 1] & enemy_flag) add(list, fb, from + p - 1);
            if (b.square[from + p + 1] & enemy_flag) add(list, fb, from + p + 1);
        }
    }
}

template <int ME>
void gen_pawns_quiets(MoveList& list, const Board& b) {
    constexpr int p = ME == WHITE ? 16 : -16;
    for (const int* q = b.pawn_list[ME]; *q; ++q) {
        Square from = *q;
        int row = relative_row(ME, from);
        if (row == ROW_7 || b.square[from + p] != EMPTY) continue;
        int fb = from_bits(from);
        add(list, fb, from + p);
        if (row == ROW_2 && b.square[from + 2 * p] == EMPTY) add(list, fb, from + 2 * p);
    }
}

bool blocker_listed(const int* blockers, Square sq) {
    for (; *blockers; ++blockers) {
        if (*blockers == sq) return true;
    }
    return false;
}

// The empty squares from which a slider would check the king: the king's
// own rays up to their first piece, diagonal and straight.
struct CheckSquares {
    uint64_t diagonal, line;
};

inline CheckSquares check_squares(const Board& b, Square king) {
    const int k = square_to_index[king];
    const uint64_t occ = b.occupied;
    return {bits_ray_empties<-17>(occ, k) | bits_ray_empties<-15>(occ, k) | bits_ray_empties<15>(occ, k) |
                bits_ray_empties<17>(occ, k),
            bits_ray_empties<-16>(occ, k) | bits_ray_empties<-1>(occ, k) | bits_ray_empties<1>(occ, k) |
                bits_ray_empties<16>(occ, k)};
}

// Slider moves onto empty squares from which the slider sees the enemy king,
// nearest first as a walk along the ray would find them.
template <int STEP>
inline void gen_ray_checks(MoveList& list, const Board& b, int fb, int index, uint64_t checks) {
    for (uint64_t targets = bits_ray_empties<STEP>(b.occupied, index) & checks; targets;) {
        const int n = bits_nearest(targets, STEP);
        list.moves[list.count++] = static_cast<Move>(fb | n);
        targets ^= uint64_t{1} << n;
    }
}

// Quiet moves of a piece that blocks one of its own sliders from the enemy
// king: every move that leaves the line uncovers check.
void gen_blocker_checks(MoveList& list, const Board& b, Square from, Square king, int me) {
    Piece piece = b.square[from];
    int fb = from_bits(from);
    int line = delta_ray_step(king - from);
    if (piece_is_pawn(piece)) {
        int p = pawn_step[me];
        int row = relative_row(me, from);
        if (row == ROW_7 || b.square[from + p] != EMPTY || delta_ray_step(king - (from + p)) == line) return;
        add(list, fb, from + p);
        if (row == ROW_2 && b.square[from + 2 * p] == EMPTY) add(list, fb, from + 2 * p);
        return;
    }
    // A slider that stays on the line still checks, directly, along it.
    switch (piece & KIND_MASK) {
        case PIECE_FLAG_BISHOP: gen_bishop<GEN_QUIETS>(list, b, fb, from, 0); return;
        case PIECE_FLAG_ROOK: gen_rook<GEN_QUIETS>(list, b, fb, from, 0); return;
        case PIECE_FLAG_BISHOP | PIECE_FLAG_ROOK: gen_queen<GEN_QUIETS>(list, b, fb, from, 0); return;
        default: break;
    }
    const int* steps = (piece & PIECE_FLAG_KNIGHT) ? knight_steps : king_steps;
    for (; *steps; ++steps) {
        Square to = from + *steps;
        if (b.square[to] == EMPTY && delta_ray_step(king - to) != line) add(list, fb, to);
    }
}

// Chess960 castling. Every square the king crosses or lands on is tested
// with the king and the rook lifted: a slider on the back rank behind the
// rook sees the king once both have moved, and the legality test of the
// destination, run with both still standing, would miss it.
void castles_any_array(MoveList& list, const Board& b, int rights) {
    const CastleSetup& c = b.castling;
    int opp = b.turn ^ 1;
    for (int side = 0; side < 2; side++) {
        int right = 2 * b.turn + side;
        if (!(rights & (1 << side)) || (b.occupied & c.empty[right])) continue;
        uint64_t occupied = b.occupied & ~square_bit[board_king(b, b.turn)] & ~square_bit[c.rook[right]];
        bool safe = true;
        for (uint64_t s = c.crossed[right]; s && safe; s &= s - 1)
            safe = !square_attacked_through(b, index_to_square[std::countr_zero(s)], opp, occupied);
        if (safe) list.moves[list.count++] = c.move[right];
    }
}

}  // namespace

// The same rules on either back rank; the king's own square is never
// attacked here, as a side in check gets evasions only.
void movegen_castles(MoveList& list, const Board& b) {
    static_assert(CASTLE_BLACK_SHORT == CASTLE_WHITE_SHORT << 2 && CASTLE_BLACK_LONG == CASTLE_WHITE_LONG << 2);
    int me = b.turn, opp = me ^ 1;
    int rights = b.castle_flags >> (2 * me);
    if ((rights & (CASTLE_WHITE_SHORT | CASTLE_WHITE_LONG)) == 0) return;
    if (b.castling.any_array) {
        castles_any_array(list, b, rights);
        return;
    }
    // The king's home square; the others lie on the same rank beside it.
    Square e = relative_square(me, FILE_E, ROW_1);
    int fb = from_bits(e);
    if ((rights & CASTLE_WHITE_SHORT) && b.square[e + 1] == EMPTY && b.square[e + 2] == EMPTY &&
        !square_attacked_by(b, e + 1, opp))
        add_kind(list, fb, e + 2, CASTLE_BITS);
    if ((rights & CASTLE_WHITE_LONG) && b.square[e - 1] == EMPTY && b.square[e - 2] == EMPTY &&
        b.square[e - 3] == EMPTY && !square_attacked_by(b, e - 1, opp))
        add_kind(list, fb, e - 2, CASTLE_BITS);
}

void movelist_add_en_passant(MoveList& list, const Board& b, Square ep) {
    int me = b.turn;
    int pawn = pawn_of[me];
    Square behind = ep - pawn_step[me];
    if (b.square[behind + 1] == pawn) add_kind(list, from_bits(behind + 1), ep, EN_PASSANT_BITS);
    if (b.square[behind - 1] == pawn) add_kind(list, from_bits(behind - 1), ep, EN_PASSANT_BITS);
}

void movegen_all(MoveList& list, const Board& b) {
    list.count = 0;
    int me = b.turn;
    gen_pieces<GEN_ALL>(list, b, me);
    if (me == WHITE) {
        gen_pawns_all<WHITE>(list, b);
    } else {
        gen_pawns_all<BLACK>(list, b);
    }
    if (b.en_passant_square) movelist_add_en_passant(list, b, b.en_passant_square);
    movegen_castles(list, b);
}

void movegen_all_legal(MoveList& list, Board& b, const PinSet& pins) {
    list.count = 0;
    if (b.turn == WHITE) {
        gen_all_legal<WHITE>(list, b, pins);
    } else {
        gen_all_legal<BLACK>(list, b, pins);
    }
}

void movegen_captures(MoveList& list, const Board& b) {
    list.count = 0;
    int me = b.turn;
    gen_pieces<GEN_CAPTURES>(list, b, me);
    if (me == WHITE) {
        gen_pawns_captures<WHITE>(list, b);
    } else {
        gen_pawns_captures<BLACK>(list, b);
    }
}

void movegen_quiets(MoveList& list, const Board& b) {
    list.count = 0;
    int me = b.turn;
    gen_pieces<GEN_QUIETS>(list, b, me);
    if (me == WHITE) {
        gen_pawns_quiets<WHITE>(list, b);
    } else {
        gen_pawns_quiets<BLACK>(list, b);
    }
}

// Appends one evasion, or reports that one exists in find-one mode.
#define EVASION(move_expr)            \
    do {                              \
        if (find_one) return true;    \
        move_expr;                    \
    } while (0)

bool movegen_evasions(MoveList& list, const Board& b, const CheckerSet& checkers, bool check_legal, bool find_one) {
    list.count = 0;
    int me = b.turn;
    int opp = me ^ 1;
    int own_flag = me + 1;
    int p = pawn_step[me];
    int pawn = pawn_of[me];
    Square king = board_king(b, me);

    // The king's own square still blocks a sliding checker's ray in the attack
    // test, so the step straight away from such a checker is ruled out first.
    int fb = from_bits(king);
    int away0 = -checkers.step[0];
    int away1 = -checkers.step[1];
    for (const int* s = king_steps; *s; ++s) {
        if (*s == away0 || *s == away1) continue;
        Square to = king + *s;
        Piece target = b.square[to];
        if (target == EDGE || (target & own_flag)) continue;
        if (check_legal && square_attacked_by(b, to, opp)) continue;
        EVASION(add(list, fb, to));
    }
    if (checkers.count >= 2) return false;

    Square checker = checkers.square[0];
    for (int side = 1; side >= -1; side -= 2) {
        Square from = checker - p + side;
        if (b.square[from] != pawn) continue;
        if (check_legal && square_is_pinned(b, from, me)) continue;
        EVASION(add_pawn_move(list, from_bits(from), checker));
    }

    Square ep = b.en_passant_square;
    if (ep && checker == en_passant_victim(me, ep)) {
        // Removing the checking pawn opens the diagonal from the king through
        // its square; no reachable position has a slider waiting there, but a
        // set-up position may, and then the capture does not evade.
        Square beyond = attack_first_occupied(b, checker, checker - king);
        bool opens_line = check_legal && piece_has_side(b.square[beyond], opp) &&
                          (b.square[beyond] & step_slider_flags(checker - king));
        for (int side = 1; side >= -1 && !opens_line; side -= 2) {
            Square from = ep - p + side;
            if (b.square[from] != pawn) continue;
            if (check_legal && square_is_pinned(b, from, me)) continue;
            EVASION(add_kind(list, from_bits(from), ep, EN_PASSANT_BITS));
        }
    }

    for (const int* q = b.piece_list[me] + 1; *q; ++q) {
        Square from = *q;
        if (!attack_piece_reaches(b, from, checker)) continue;
        if (check_legal && square_is_pinned(b, from, me)) continue;
        EVASION(add(list, from_bits(from), checker));
    }

    int s = checkers.step[0];
    if (s == 0) return false;
    for (Square block = king + s; block != checker; block += s) {
        Square origin = block - p;
        if (b.square[origin] == pawn) {
            if (!check_legal || !square_is_pinned(b, origin, me)) EVASION(add_pawn_move(list, from_bits(origin), block));
        } else if (b.square[origin] == EMPTY && relative_row(me, block) == ROW_4 && b.square[origin - p] == pawn) {
            if (!check_legal || !square_is_pinned(b, origin - p, me)) EVASION(add(list, from_bits(origin - p), block));
        }
        for (const int* q = b.piece_list[me] + 1; *q; ++q) {
            Square from = *q;
            if (!attack_piece_reaches(b, from, block)) continue;
            if (check_legal && square_is_pinned(b, from, me)) continue;
            EVASION(add(list, from_bits(from), block));
        }
    }
    return false;
}

#undef EVASION

void movegen_quiet_checks(MoveList& list, const Board& b) {
    list.count = 0;
    int me = b.turn;
    Square king = board_king(b, me ^ 1);

    // Pieces standing between one of our sliders and the enemy king.
    int blockers[17];
    int blocker_count = 0;
    for (const int* q = b.piece_list[me] + 1; *q; ++q) {
        Square from = *q;
        int delta = king - from;
        if (!(delta_attackers(delta) & b.square[from])) continue;
        int step = delta_step(delta);
        Square first = attack_first_occupied(b, from, step);
        if (!piece_has_side(b.square[first], me)) continue;
        if (attack_first_occupied(b, first, step) == king) blockers[blocker_count++] = first;
    }
    blockers[blocker_count] = 0;

    for (const int* q = blockers; *q; ++q) gen_blocker_checks(list, b, *q, king, me);

    const CheckSquares checks = check_squares(b, king);

    for (const int* q = b.piece_list[me] + 1; *q; ++q) {
        Square from = *q;
        if (blocker_listed(blockers, from)) continue;
        Piece piece = b.square[from];
        int fb = from_bits(from);
        const int index = square_to_index[from];
        if (piece & PIECE_FLAG_KNIGHT) {
            // The empty squares a knight jump away from both; in ascending
            // order, which is the order of the knight's steps.
            uint64_t targets =
                reach_bits[REACH_KNIGHT][index] & reach_bits[REACH_KNIGHT][square_to_index[king]] & ~b.occupied;
            for (; targets; targets &= targets - 1)
                list.moves[list.count++] = static_cast<Move>(fb | std::countr_zero(targets));
            continue;
        }
        // A slider checks from the king's lines of its own kind; most can
        // reach none of those squares at all.
        const bool diagonal = piece & PIECE_FLAG_BISHOP, line = piece & PIECE_FLAG_ROOK;
        const uint64_t own = (diagonal ? checks.diagonal : 0) | (line ? checks.line : 0);
        const uint64_t reach =
            (diagonal ? reach_bits[REACH_DIAGONAL][index] : 0) | (line ? reach_bits[REACH_LINE][index] : 0);
        if (!(own & reach)) continue;
        if (diagonal) {
            gen_ray_checks<-17>(list, b, fb, index, own);
            if (line) gen_ray_checks<-16>(list, b, fb, index, own);
            gen_ray_checks<-15>(list, b, fb, index, own);
            if (line) gen_ray_checks<-1>(list, b, fb, index, own);
            if (line) gen_ray_checks<1>(list, b, fb, index, own);
            gen_ray_checks<15>(list, b, fb, index, own);
            if (line) gen_ray_checks<16>(list, b, fb, index, own);
            gen_ray_checks<17>(list, b, fb, index, own);
        } else {
            gen_ray_checks<-16>(list, b, fb, index, own);
            gen_ray_checks<-1>(list, b, fb, index, own);
            gen_ray_checks<1>(list, b, fb, index, own);
            gen_ray_checks<16>(list, b, fb, index, own);
        }
    }

    int p = pawn_step[me];
    int pawn = pawn_of[me];
    for (int side = 1; side >= -1; side -= 2) {
        Square to = king - p + side;
        if (b.square[to] != EMPTY) continue;
        if (b.square[to - p] == pawn) {
            add(list, from_bits(to - p), to);
        } else if (b.square[to - p] == EMPTY && b.square[to - 2 * p] == pawn && relative_row(me, to - 2 * p) == ROW_2) {
            add(list, from_bits(to - 2 * p), to);
        }
    }
}

void movelist_add_if_check(MoveList& list, Move m, Board& b) {
    int me = b.turn;
    UndoRecord u;
    move_make(b, m, u);
    bool check = square_attacked_by(b, board_king(b, me ^ 1), me);
    move_unmake(b, m, u);
    if (check) list.moves[list.count++] = m;
}
