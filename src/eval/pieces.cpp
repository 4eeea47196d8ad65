// Piece patterns and piece activity. The patterns are stated once from
// White's side and read for Black through the vertical mirror, so the two
// colours can never drift apart.
#include "eval/pieces.h"

#include <cstdlib>

#include "board/tables.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"

int mob_counts[2][256];
int attacker_units[256];

namespace {

constexpr Square sq_of(const char* name) { return ((name[1] - '1' + 4) << 4) | (name[0] - 'a' + 4); }

// A pattern term: the piece (White's, or OCCUPIED for anything) stands on
// one of up to three squares (0 ends the list).
constexpr Piece OCCUPIED = -1;
struct PatternTerm {
    Piece piece;
    Square squares[3];
};
// All terms of one alternative must hold; any alternative of a pattern
// triggers its penalty once.
struct PatternAlternative {
    PatternTerm terms[3];
};
struct Pattern {
    PatternAlternative alternatives[2];
    int opening, endgame;
};

constexpr PatternTerm at(Piece p, const char* a, const char* b = nullptr, const char* c = nullptr) {
    return {p, {sq_of(a), b ? sq_of(b) : 0, c ? sq_of(c) : 0}};
}

// White's penalties; "black pawn" is the opponent's pawn.
const Pattern PATTERNS[] = {
    // A bishop that took a rook pawn and is shut in by the pawn beside it.
    {{{{at(WHITE_BISHOP, "a7"), at(BLACK_PAWN, "b6")}}, {{at(WHITE_BISHOP, "b8"), at(BLACK_PAWN, "c7")}}}, -100, -100},
    {{{{at(WHITE_BISHOP, "h7"), at(BLACK_PAWN, "g6")}}, {{at(WHITE_BISHOP, "g8"), at(BLACK_PAWN, "f7")}}}, -100, -100},
    {{{{at(WHITE_BISHOP, "a6"), at(BLACK_PAWN, "b5")}}}, -50, -50},
    {{{{at(WHITE_BISHOP, "h6"), at(BLACK_PAWN, "g5")}}}, -50, -50},
    // An unmoved centre pawn that cannot advance keeps its bishop at home.
    {{{{at(WHITE_PAWN, "d2"), at(OCCUPIED, "d3"), at(WHITE_BISHOP, "c1")}}}, -50, 0},
    {{{{at(WHITE_PAWN, "e2"), at(OCCUPIED, "e3"), at(WHITE_BISHOP, "f1")}}}, -50, 0},
    // A king that stepped aside without castling locks its rook in the corner.
    {{{{at(WHITE_KING, "c1", "b1"), at(WHITE_ROOK, "a1", "a2", "b1")}}}, -50, 0},
    {{{{at(WHITE_KING, "f1", "g1"), at(WHITE_ROOK, "h1", "h2", "g1")}}}, -50, 0},
};

// White's piece code as seen from `colour`'s side.
Piece piece_for(Piece white_piece, int colour) {
    if (colour == WHITE || white_piece == OCCUPIED) return white_piece;
    if (white_piece == WHITE_PAWN) return BLACK_PAWN;
    if (white_piece == BLACK_PAWN) return WHITE_PAWN;
    return white_piece ^ 3;
}

bool term_holds(const Board& b, const PatternTerm& t, int colour) {
    if (t.piece == 0) return true;
    int flip = colour == WHITE ? 0 : 0xF0;
    Piece want = piece_for(t.piece, colour);
    for (Square sq : t.squares) {
        if (sq == 0) break;
        Piece here = b.square[sq ^ flip];
        if (want == OCCUPIED ? here != EMPTY : here == want) return true;
    }
    return false;
}

bool alternative_holds(const Board& b, const PatternAlternative& a, int colour) {
    if (a.terms[0].piece == 0) return false;
    for (const PatternTerm& t : a.terms)
        if (!term_holds(b, t, colour)) return false;
    return true;
}

// Knight outposts: White's view by relative rank (fourth to sixth) and file.
const int OUTPOST_BONUS[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 5, 10, 10, 5, 2, 0}, {0, 2, 5, 10, 10, 5, 2, 0}, {0, 0, 4, 5, 5, 4, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
};
// By the number of pieces in the enemy half: a lone raider achieves little,
// several together tie the defence down.
const int ADVANCE_BONUS[16] = {0, 2, 5, 8, 12, 15, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};

constexpr int ROW_FIFTH = 8, ROW_SEVENTH = 10, ROW_EIGHTH = 11;

// Per-colour sums of the activity terms.
struct Activity {
    int opening = 0, endgame = 0;
    int advanced = 0, advance_weight = 0;
};

int slider_mobility(const Board& b, int me, Square sq, const int* steps) {
    int mob = 0;
    for (const int* s = steps; *s; ++s) {
        Square to = sq + *s;
        while (b.square[to] == EMPTY) {
            mob++;
            to += *s;
        }
        mob += mob_counts[me][b.square[to]];
    }
    return mob;
}

void add_advance(Activity& a, int row, int weight) {
    if (row < ROW_FIFTH) return;
    a.advanced++;
    a.advance_weight += weight;
}

void knight_terms(const Board& b, int me, Square sq, int row, Activity& a) {
    int mob = -4;
    for (const int* s = knight_steps; *s; ++s) mob += mob_counts[me][b.square[sq + *s]];
    a.opening += 4 * mob;
    a.endgame += 4 * mob;
    // Each own pawn guarding the square makes the post harder to challenge.
    Square behind = sq - pawn_step[me];
    int bonus = OUTPOST_BONUS[row - 4][square_file(sq) - 4];
    if (b.square[behind - 1] == pawn_of[me]) a.opening += bonus;
    if (b.square[behind + 1] == pawn_of[me]) a.opening += bonus;
    add_advance(a, row, 1);
}

void bishop_terms(const Board& b, int me, Square sq, int row, Activity& a) {
    int mob = -6 + slider_mobility(b, me, sq, bishop_steps);
    a.opening += 5 * mob;
    a.endgame += 5 * mob;
    add_advance(a, row, 1);
}

// A rook or queen on the seventh pins the enemy king to its back rank or
// eats the pawns still at home.
bool seventh_rank_counts(const Board& b, int me, const PawnEntry& pe, int row) {
    if (row != ROW_SEVENTH) return false;
    int opp = me ^ 1;
    return (pe.flags[opp] & 1) || (square_row(board_king(b, opp)) ^ rank_flip[me]) == ROW_EIGHTH;
}

void rook_terms(const Board& b, int me, Square sq, int row, const MaterialEntry& mat, const PawnEntry& pe,
                Activity& a) {
    int opp = me ^ 1;
    int mob = -7 + slider_mobility(b, me, sq, rook_steps);
    a.opening += 2 * mob;
    a.endgame += 4 * mob;
    int file = square_file(sq);
    if (b.pawn_files[me][file]) {
        a.opening -= 10;
        a.endgame -= 10;
    } else {
        if (!b.pawn_files[opp][file]) {
            a.opening += 10;
            a.endgame += 10;
        }
        // Without an own pawn in front the rook bears on an exposed king's files.
        if (mat.cflags[opp] & MATERIAL_CFLAG_KING_EXPOSED) {
            int distance = std::abs(file - square_file(board_king(b, opp)));
            if (distance == 0) a.opening += 20;
            else if (distance == 1) a.opening += 10;
        }
    }
    if (seventh_rank_counts(b, me, pe, row)) {
        a.opening += 20;
        a.endgame += 40;
    }
    add_advance(a, row, 2);
}

void queen_terms(const Board& b, int me, Square sq, int row, const PawnEntry& pe, Activity& a) {
    Square king = board_king(b, me ^ 1);
    int d = std::abs(square_file(sq) - square_file(king)) + std::abs(square_row(sq) - square_row(king));
    a.opening += 10 - d;
    a.endgame += 10 - d;
    if (seventh_rank_counts(b, me, pe, row)) {
        a.opening += 10;
        a.endgame += 20;
    }
    add_advance(a, row, 4);
}

Activity colour_activity(const Board& b, int me, const MaterialEntry& mat, const PawnEntry& pe) {
    Activity a;
    for (const int* p = b.piece_list[me] + 1; *p; ++p) {
        Square sq = *p;
        int row = square_row(sq) ^ rank_flip[me];
        switch (piece_kind_of[b.square[sq]]) {
            case 1: knight_terms(b, me, sq, row, a); break;
            case 2: bishop_terms(b, me, sq, row, a); break;
            case 3: rook_terms(b, me, sq, row, mat, pe, a); break;
            case 4: queen_terms(b, me, sq, row, pe, a); break;
        }
    }
    a.opening += a.advance_weight * ADVANCE_BONUS[a.advanced];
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
}

void eval_trapped_pieces(const Board& b, int& opening, int& endgame) {
    for (const Pattern& pattern : PATTERNS) {
        for (int c = WHITE; c <= BLACK; c++) {
            if (!alternative_holds(b, pattern.alternatives[0], c) && !alternative_holds(b, pattern.alternatives[1], c))
                continue;
            int sign = c == WHITE ? 1 : -1;
            opening += sign * pattern.opening;
            endgame += sign * pattern.endgame;
        }
    }
}

void eval_piece_terms(const Board& b, const MaterialEntry& mat, const PawnEntry& pe, int& opening, int& endgame) {
    Activity white = colour_activity(b, WHITE, mat, pe);
    Activity black = colour_activity(b, BLACK, mat, pe);
    int weight = eval_settings.piece_activity_weight;
    opening += (white.opening - black.opening) * weight / 256;
    endgame += (white.endgame - black.endgame) * weight / 256;
}
