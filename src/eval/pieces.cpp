// Piece patterns and piece activity. The patterns are stated once from
// White's side and read for Black through the vertical mirror, so the two
// colours can never drift apart.
#include "eval/pieces.h"

#include <cstdlib>
#include <initializer_list>

#include "board/tables.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/settings.h"

int mob_counts[2][256];
int attacker_units[256];

namespace {

// The pieces of one colour and the square flip that reads White's squares
// for it.
struct Side {
    int colour;
    Piece pawn, opp_pawn, bishop, rook;
    int flip;
    uint64_t bishop_spots;  // the squares of the bishop patterns below, for this side
};

constexpr uint64_t spot_bit(Square sq) {
    return uint64_t{1} << (8 * (square_row(sq) - ROW_1) + square_file(sq) - FILE_A);
}
constexpr uint64_t bishop_trap_spots(int flip) {
    uint64_t spots = 0;
    for (Square sq : {A7, B8, H7, G8, A6, H6, C1, F1}) spots |= spot_bit(sq ^ flip);
    return spots;
}

const Side SIDES[2] = {
    {WHITE, WHITE_PAWN, BLACK_PAWN, WHITE_BISHOP, WHITE_ROOK, 0, bishop_trap_spots(0)},
    {BLACK, BLACK_PAWN, WHITE_PAWN, BLACK_BISHOP, BLACK_ROOK, MIRROR_ROWS, bishop_trap_spots(MIRROR_ROWS)},
};

// One colour's penalties for its bad placements (from its own view), on
// squares named from White's side and read through the vertical mirror for
// Black.
Score trapped_terms(const Board& b, const Side& s) {
    auto at = [&](Square sq, Piece p) { return b.square[sq ^ s.flip] == p; };
    Score score = S(0, 0);
    // Most of the time no bishop stands on any of these squares.
    if (b.piece_bits[piece_to_index[s.bishop]] & s.bishop_spots) {
        // A bishop that took a rook pawn and is shut in by the pawn beside it.
        if ((at(A7, s.bishop) && at(B6, s.opp_pawn)) || (at(B8, s.bishop) && at(C7, s.opp_pawn))) score -= S(100, 100);
        if ((at(H7, s.bishop) && at(G6, s.opp_pawn)) || (at(G8, s.bishop) && at(F7, s.opp_pawn))) score -= S(100, 100);
        if (at(A6, s.bishop) && at(B5, s.opp_pawn)) score -= S(50, 50);
        if (at(H6, s.bishop) && at(G5, s.opp_pawn)) score -= S(50, 50);
        // An unmoved centre pawn that cannot advance keeps its bishop at home.
        if (at(D2, s.pawn) && !at(D3, EMPTY) && at(C1, s.bishop)) score -= S(50, 0);
        if (at(E2, s.pawn) && !at(E3, EMPTY) && at(F1, s.bishop)) score -= S(50, 0);
    }
    // A king that stepped aside without castling locks its rook in the corner;
    // a Chess960 king that starts there frees it by castling while it may.
    Square king = board_king(b, s.colour) ^ s.flip;
    int rights = b.castle_flags >> (2 * s.colour);
    if ((king == C1 || king == B1) && !(rights & CASTLE_WHITE_LONG) &&
        (at(A1, s.rook) || at(A2, s.rook) || at(B1, s.rook)))
        score -= S(50, 0);
    if ((king == F1 || king == G1) && !(rights & CASTLE_WHITE_SHORT) &&
        (at(H1, s.rook) || at(H2, s.rook) || at(G1, s.rook)))
        score -= S(50, 0);
    return score;
}

// Knight outposts: White's view by relative rank (fourth to sixth) and file.
const int OUTPOST_BONUS[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 5, 10, 10, 5, 2, 0}, {0, 2, 5, 10, 10, 5, 2, 0}, {0, 0, 4, 5, 5, 4, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
};
// OUTPOST_BONUS by colour and square, and the file plus rank distance of two
// squares by their difference (delta + DELTA_OFFSET): each is one load in
// the loop over the pieces.
int outpost_by_square[2][256];
int file_rank_distance[DELTA_SIZE];

// By the number of pieces in the enemy half: a lone raider achieves little,
// several together tie the defence down.
const int ADVANCE_BONUS[16] = {0, 2, 5, 8, 12, 15, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};

// Per-colour sums of the activity terms.
struct Activity {
    Score score = S(0, 0);
    int advanced = 0, advance_weight = 0;
};

// Each ray with its step a constant: the walk addresses the board directly
// instead of reading the step list. `counts` is the colour's row of
// mob_counts (1 for an empty or enemy square).
template <int STEP>
int ray_mobility(const Board& b, const int* counts, Square sq) {
    int mob = 0;
    Square to = sq + STEP;
    while (b.square[to] == EMPTY) {
        mob++;
        to += STEP;
    }
    return mob + counts[b.square[to]];
}

int bishop_mobility(const Board& b, const int* counts, Square sq) {
    return ray_mobility<-17>(b, counts, sq) + ray_mobility<-15>(b, counts, sq) + ray_mobility<15>(b, counts, sq) +
           ray_mobility<17>(b, counts, sq);
}

int rook_mobility(const Board& b, const int* counts, Square sq) {
    return ray_mobility<-16>(b, counts, sq) + ray_mobility<-1>(b, counts, sq) + ray_mobility<1>(b, counts, sq) +
           ray_mobility<16>(b, counts, sq);
}

// The eight jumps written out: the knight's squares need no loop or list.
int knight_mobility(const Board& b, const int* counts, Square sq) {
    const int* s = b.square + sq;
    return counts[s[-33]] + counts[s[-31]] + counts[s[-18]] + counts[s[-14]] + counts[s[14]] + counts[s[18]] +
           counts[s[31]] + counts[s[33]];
}

void add_advance(Activity& a, int row, int weight) {
    if (row < ROW_5) return;
    a.advanced++;
    a.advance_weight += weight;
}

void knight_terms(const Board& b, int me, Square sq, int row, Activity& a) {
    int mob = -4 + knight_mobility(b, mob_counts[me], sq);
    a.score += S(4 * mob, 4 * mob);
    // Each own pawn guarding the square makes the post harder to challenge.
    int bonus = outpost_by_square[me][sq];
    if (bonus != 0) {
        Square behind = sq - pawn_step[me];
        if (b.square[behind - 1] == pawn_of[me]) a.score += S(bonus, 0);
        if (b.square[behind + 1] == pawn_of[me]) a.score += S(bonus, 0);
    }
    add_advance(a, row, 1);
}

void bishop_terms(const Board& b, int me, Square sq, int row, Activity& a) {
    int mob = -6 + bishop_mobility(b, mob_counts[me], sq);
    a.score += S(5 * mob, 5 * mob);
    add_advance(a, row, 1);
}

// A rook or queen on the seventh pins the enemy king to its back rank or
// eats the pawns still at home.
bool seventh_rank_counts(const Board& b, int me, const PawnEntry& pe, int row) {
    if (row != ROW_7) return false;
    int opp = me ^ 1;
    return (pe.flags[opp] & 1) || relative_row(me, board_king(b, opp)) == ROW_8;
}

void rook_terms(const Board& b, int me, Square sq, int row, const MaterialEntry& mat, const PawnEntry& pe,
                Activity& a) {
    int opp = me ^ 1;
    int mob = -7 + rook_mobility(b, mob_counts[me], sq);
    a.score += S(2 * mob, 4 * mob);
    int file = square_file(sq);
    if (b.pawn_files[me][file]) {
        a.score -= S(10, 10);
    } else {
        if (!b.pawn_files[opp][file]) a.score += S(10, 10);
        // Without an own pawn in front the rook bears on an exposed king's files.
        if (mat.cflags[opp] & MATERIAL_CFLAG_KING_EXPOSED) {
            int distance = std::abs(file - square_file(board_king(b, opp)));
            if (distance == 0) a.score += S(20, 0);
            else if (distance == 1) a.score += S(10, 0);
        }
    }
    if (seventh_rank_counts(b, me, pe, row)) a.score += S(20, 40);
    add_advance(a, row, 2);
}

void queen_terms(const Board& b, int me, Square sq, int row, const PawnEntry& pe, Activity& a) {
    int d = file_rank_distance[sq - board_king(b, me ^ 1) + DELTA_OFFSET];
    a.score += S(10 - d, 10 - d);
    if (seventh_rank_counts(b, me, pe, row)) a.score += S(10, 20);
    add_advance(a, row, 4);
}

Activity colour_activity(const Board& b, int me, const MaterialEntry& mat, const PawnEntry& pe) {
    Activity a;
    for (const int* p = b.piece_list[me] + 1; *p; ++p) {
        Square sq = *p;
        int row = relative_row(me, sq);
        switch (piece_kind_of[b.square[sq]]) {
            case KIND_KNIGHT: knight_terms(b, me, sq, row, a); break;
            case KIND_BISHOP: bishop_terms(b, me, sq, row, a); break;
            case KIND_ROOK: rook_terms(b, me, sq, row, mat, pe, a); break;
            case KIND_QUEEN: queen_terms(b, me, sq, row, pe, a); break;
        }
    }
    a.score += S(a.advance_weight * ADVANCE_BONUS[a.advanced], 0);
    return a;
}

}  // namespace

void pieces_tables_build() {
    for (int c = WHITE; c <= BLACK; c++)
        for (int p = 0; p < 256; p++)
            mob_counts[c][p] = (p == EMPTY || (piece_to_index[p] >= 0 && piece_side(p) != c)) ? 1 : 0;
    for (int p = 0; p < 256; p++) attacker_units[p] = 0;
    for (int c = WHITE; c <= BLACK; c++) {
        attacker_units[WHITE_KNIGHT + c] = 1;
        attacker_units[WHITE_BISHOP + c] = 1;
        attacker_units[WHITE_ROOK + c] = 2;
        attacker_units[WHITE_QUEEN + c] = 4;
    }
    for (int c = WHITE; c <= BLACK; c++)
        for (int i = 0; i < 64; i++) {
            Square sq = index_to_square[i];
            outpost_by_square[c][sq] = OUTPOST_BONUS[relative_row(c, sq) - ROW_1][square_file(sq) - FILE_A];
        }
    for (int i = 0; i < 64; i++)
        for (int j = 0; j < 64; j++) {
            Square from = index_to_square[i], to = index_to_square[j];
            file_rank_distance[from - to + DELTA_OFFSET] =
                std::abs(square_file(from) - square_file(to)) + std::abs(square_row(from) - square_row(to));
        }
}

Score eval_trapped_pieces(const Board& b) { return trapped_terms(b, SIDES[WHITE]) - trapped_terms(b, SIDES[BLACK]); }

Score eval_piece_terms(const Board& b, const MaterialEntry& mat, const PawnEntry& pe) {
    Score white = colour_activity(b, WHITE, mat, pe).score;
    Score black = colour_activity(b, BLACK, mat, pe).score;
    return score_weighted(white - black, eval_settings.piece_activity_weight);
}
