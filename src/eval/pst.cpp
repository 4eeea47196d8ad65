// Piece-square tables. Nothing is stored as data: short file and rank
// profiles are combined, scaled by the option weights and mirrored for Black,
// so every entry is from White's point of view and the board can keep one sum.
#include "eval/pst.h"

namespace {

enum { PST_PAWN = 0, PST_KNIGHT = 2, PST_BISHOP = 4, PST_ROOK = 6, PST_QUEEN = 8, PST_KING = 10 };
enum { OPENING = 0, ENDGAME = 1 };

// Centre-heavy shapes: the middle files and ranks are worth most.
const int PAWN_FILE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
const int KNIGHT_LINE[8] = {-4, -2, 0, 1, 1, 0, -2, -4};
const int KNIGHT_RANK[8] = {-2, -1, 0, 1, 2, 3, 2, 1};
const int BISHOP_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
const int ROOK_FILE[8] = {-2, -1, 0, 1, 1, 0, -1, -2};
const int QUEEN_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
const int KING_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
// In the opening the king belongs behind its pawns on a wing.
const int KING_FILE[8] = {3, 4, 2, 0, 0, 2, 4, 3};
const int KING_RANK[8] = {1, 0, -2, -3, -4, -5, -6, -7};

// Signed division truncates toward zero, as the weighting requires.
void pst_scale(int piece, int stage, int weight) {
    for (int i = 0; i < 64; i++) pst[piece][i][stage] = static_cast<int16_t>(pst[piece][i][stage] * weight / 256);
}

void pst_scale_both(int piece, int weight) {
    pst_scale(piece, OPENING, weight);
    pst_scale(piece, ENDGAME, weight);
}

int square_index(int file, int rank) { return rank * 8 + file; }

void pst_build_pawn(int weight) {
    for (int i = 0; i < 64; i++) pst[PST_PAWN][i][OPENING] += 5 * PAWN_FILE[i & 7];
    // Central pawns: d3/e3, d4/e4, d5/e5.
    const int centre_bonus[3] = {10, 20, 10};
    for (int r = 0; r < 3; r++)
        for (int f = 3; f <= 4; f++) pst[PST_PAWN][square_index(f, r + 2)][OPENING] += centre_bonus[r];
    pst_scale_both(PST_PAWN, weight);
}

void pst_build_knight(int weight) {
    for (int i = 0; i < 64; i++) {
        int f = i & 7, r = i >> 3;
        int centre = 5 * KNIGHT_LINE[f] + 5 * KNIGHT_LINE[r];
        pst[PST_KNIGHT][i][OPENING] += centre + 5 * KNIGHT_RANK[r];
        pst[PST_KNIGHT][i][ENDGAME] += centre;
    }
    // A knight in the enemy's back corner is easily trapped.
    pst[PST_KNIGHT][square_index(0, 7)][OPENING] -= 100;
    pst[PST_KNIGHT][square_index(7, 7)][OPENING] -= 100;
    pst_scale_both(PST_KNIGHT, weight);
}

void pst_build_bishop(int weight) {
    for (int i = 0; i < 64; i++) {
        int f = i & 7, r = i >> 3;
        pst[PST_BISHOP][i][OPENING] += 2 * BISHOP_LINE[f] + 2 * BISHOP_LINE[r];
        pst[PST_BISHOP][i][ENDGAME] += 3 * BISHOP_LINE[f] + 3 * BISHOP_LINE[r];
        if (r == 0) pst[PST_BISHOP][i][OPENING] -= 10;  // undeveloped
        if (f == r || f + r == 7) pst[PST_BISHOP][i][OPENING] += 4;  // long diagonals
    }
    pst_scale_both(PST_BISHOP, weight);
}

void pst_build_rook(int weight) {
    for (int i = 0; i < 64; i++) pst[PST_ROOK][i][OPENING] += 3 * ROOK_FILE[i & 7];
    pst_scale_both(PST_ROOK, weight);
}

void pst_build_queen(int weight) {
    for (int i = 0; i < 64; i++) {
        int f = i & 7, r = i >> 3;
        pst[PST_QUEEN][i][ENDGAME] += QUEEN_LINE[f] + QUEEN_LINE[r];
        if (r == 0) pst[PST_QUEEN][i][OPENING] -= 5;
    }
    pst_scale_both(PST_QUEEN, weight);
}

void pst_build_king(int safety_weight, int activity_weight) {
    for (int i = 0; i < 64; i++) {
        int f = i & 7, r = i >> 3;
        pst[PST_KING][i][ENDGAME] += 12 * KING_LINE[f] + 12 * KING_LINE[r];
        pst[PST_KING][i][OPENING] += 10 * KING_FILE[f] + 10 * KING_RANK[r];
    }
    pst_scale(PST_KING, OPENING, safety_weight);
    pst_scale(PST_KING, ENDGAME, activity_weight);
}

}  // namespace

void pst_build(int activity, int safety, int pawns) {

    for (int t = 0; t < PIECE_INDEX_COUNT; t++)
        for (int i = 0; i < 64; i++) pst[t][i][OPENING] = pst[t][i][ENDGAME] = 0;
    pst_build_pawn(pawns);
    pst_build_knight(activity);
    pst_build_bishop(activity);
    pst_build_rook(activity);
    pst_build_queen(activity);
    pst_build_king(safety, activity);
    // Black's entries are White's, mirrored vertically and negated, so the
    // board's sums are always White minus Black.
    for (int white = 0; white < PIECE_INDEX_COUNT; white += 2)
        for (int i = 0; i < 64; i++)
            for (int stage = OPENING; stage <= ENDGAME; stage++)
                pst[white + 1][i][stage] = static_cast<int16_t>(-pst[white][i ^ 56][stage]);
}
