// Endgame draw recognition. The evaluation lowers the draw multipliers of
// endings that are theoretical or practical draws, so that the score moves
// towards 0 without becoming exactly 0; the search's recogniser answers yes
// or no for endings that are dead draws. The endgame tests read the board
// normalised for the side of interest: it moves up the board, and its pawn
// stands on files a to d.
#include "eval/draw.h"

#include <cstdlib>

#include "board/tables.h"
#include "eval/material.h"
#include "eval/pawn.h"

namespace {

// The men of an ending, normalised for the side `c`: its king, piece and
// pawn (capitals in the rules), the other side's king and piece.
struct Normalised {
    Square K, piece, P;
    Square k, other;
    bool to_move;  // `c` is to move
};

Normalised normalise(const Board& b, int c) {
    int o = c ^ 1;
    int flip = c == BLACK ? MIRROR_ROWS : 0;
    if (b.pawn_count[c] > 0 && square_file(b.pawn_list[c][0]) > FILE_D) flip ^= MIRROR_FILES;
    auto n = [flip](Square sq) { return sq ? sq ^ flip : 0; };
    Normalised x;
    x.K = n(b.piece_list[c][0]);
    x.piece = n(b.piece_list[c][1]);
    x.P = n(b.pawn_count[c] > 0 ? b.pawn_list[c][0] : 0);
    x.k = n(b.piece_list[o][0]);
    x.other = n(b.piece_list[o][1]);
    x.to_move = b.turn == c;
    return x;
}

int d(Square a, Square b) { return king_distance(a, b); }
bool on_file(Square sq, int file) { return square_file(sq) == file; }
bool one_of(Square sq, Square a, Square b) { return sq == a || sq == b; }

// The squares the pawn still has to cross, nearest first, up to `last_row`.
template <typename Stops>
bool path_stopped(Square pawn, int last_row, Stops stops) {
    for (Square sq = pawn + 16; square_row(sq) <= last_row; sq += 16)
        if (stops(sq)) return true;
    return false;
}

// The bishop controls a square on the pawn's path, or stands on it; only the
// attacking king (k) can block its line.
bool bishop_stops_pawn(Square P, Square bishop, Square k) {
    return path_stopped(P, ROW_8, [&](Square sq) {
        if (sq == bishop) return true;
        int step = delta_ray_step(sq - bishop);
        if (std::abs(step) != 15 && std::abs(step) != 17) return false;
        for (Square s = bishop + step;; s += step) {
            if (s == k) return false;
            if (s == sq) return true;
        }
    });
}

bool knight_stops_pawn(Square P, Square knight) {
    int last = on_file(P, FILE_A) ? ROW_7 : ROW_8;
    return path_stopped(P, last, [&](Square sq) {
        return sq == knight || (delta_attackers(sq - knight) & PIECE_FLAG_KNIGHT);
    });
}

// A pawn on its seventh with its king beside it holds a lone queen when the
// attacking king is too far away to help.
bool queen_against_pawn_a7(const Normalised& x) {
    Square K = x.K, q = x.other;
    int dk = d(A8, x.k);
    if (one_of(K, C7, C8)) {
        if (q == A8) return false;
        K = A8;
    }
    if (one_of(K, B7, B8)) return (x.to_move ? 3 : 4) < dk;
    if (K == A8) return (x.to_move || on_file(q, FILE_B)) && 4 < dk;
    return false;
}

bool queen_against_pawn_c7(const Normalised& x) {
    Square K = x.K, P = x.P, q = x.other;
    int dk = d(C8, x.k);
    bool on_line = K - P == delta_ray_step(P - q);
    if (one_of(K, A7, A8)) return q != C8 && (x.to_move || on_file(q, FILE_B)) && 3 < dk;
    if (one_of(K, B7, B8)) return (x.to_move ? 0 : 1) + (on_line ? 1 : 0) + 2 < dk;
    if (one_of(K, D7, D8)) return (on_line ? 5 : 4) - (x.to_move ? 1 : 0) < dk;
    if (K == C8) return (x.to_move ? 4 : 5) < dk;
    if (one_of(K, E7, E8)) return q != C8 && (x.to_move || on_file(q, FILE_D)) && 4 < dk;
    return false;
}

bool queen_against_pawn(const Normalised& x) {
    if (x.P == A7) return queen_against_pawn_a7(x);
    if (x.P == C7) return queen_against_pawn_c7(x);
    return false;
}

// The pawn's king near the pawn races the attacking king to the queening square.
bool rook_against_pawn(const Normalised& x) {
    Square K = x.K, P = x.P, r = x.other;
    bool rook_to_move = !x.to_move;
    int dkp = d(K, P);
    bool close = dkp == 1;
    if (dkp == 2 && std::abs(square_row(K) - square_row(P)) <= 1)
        close = !rook_to_move || square_file(r) == (square_file(K) + square_file(P)) / 2;
    if (!close) return false;
    Square promo = square_at(square_file(P), ROW_8);
    int t = d(promo, K) + d(promo, P);
    if (K == promo) t += 1;
    if (K == P + 16) {
        if (on_file(P, FILE_A)) return false;
        t += 1;
    }
    if (!on_file(r, square_file(P)) && square_row(r) != ROW_8) t -= 1;
    return (rook_to_move ? t : t - 1) < d(promo, x.k);
}

// Rook and pawn against rook: the defending king in front of the pawn, or
// the known drawing set-ups with the pawn on the seventh.
bool rook_and_pawn_against_rook(const Normalised& x) {
    Square K = x.K, R = x.piece, P = x.P, k = x.k, r = x.other;
    Square promo = square_at(square_file(P), ROW_8);
    if (k == promo) return square_file(P) < square_file(r);
    if (on_file(k, square_file(P)) && square_row(k) > square_row(P)) return true;
    return R == promo && square_row(P) == ROW_7 && one_of(k, G7, H7) && on_file(r, square_file(P)) &&
           d(P, K) >= (square_row(r) >= ROW_4 ? 3 : 2);
}

// The recognised endings that are drawn when the pawn side's test holds.
bool recognised_ending_drawn(const Board& b, int recog) {
    switch (recog) {
        case MATERIAL_RECOG_KQKP: return queen_against_pawn(normalise(b, BLACK));
        case MATERIAL_RECOG_KPKQ: return queen_against_pawn(normalise(b, WHITE));
        case MATERIAL_RECOG_KRKP: return rook_against_pawn(normalise(b, BLACK));
        case MATERIAL_RECOG_KPKR: return rook_against_pawn(normalise(b, WHITE));
        case MATERIAL_RECOG_KBKP:
        case MATERIAL_RECOG_KPKB: {
            Normalised x = normalise(b, recog == MATERIAL_RECOG_KPKB ? WHITE : BLACK);
            return bishop_stops_pawn(x.P, x.other, x.k);
        }
        case MATERIAL_RECOG_KNKP:
        case MATERIAL_RECOG_KPKN: {
            Normalised x = normalise(b, recog == MATERIAL_RECOG_KPKN ? WHITE : BLACK);
            return knight_stops_pawn(x.P, x.other);
        }
        case MATERIAL_RECOG_KNPK:
        case MATERIAL_RECOG_KKNP: {
            Normalised x = normalise(b, recog == MATERIAL_RECOG_KNPK ? WHITE : BLACK);
            return x.P == A7 && d(A8, x.k) <= 1;
        }
        case MATERIAL_RECOG_KRPKR: return rook_and_pawn_against_rook(normalise(b, WHITE));
        case MATERIAL_RECOG_KRKRP: return rook_and_pawn_against_rook(normalise(b, BLACK));
        case MATERIAL_RECOG_KBPKB:
        case MATERIAL_RECOG_KBKBP: {
            Normalised x = normalise(b, recog == MATERIAL_RECOG_KBPKB ? WHITE : BLACK);
            return square_shade(x.piece) != square_shade(x.other) && bishop_stops_pawn(x.P, x.other, x.k);
        }
        default: return false;
    }
}

bool has_bishop_of_shade(const Board& b, int c, int shade) {
    for (const int* p = b.piece_list[c] + 1; *p; ++p)
        if (piece_kind_of[b.square[*p]] == KIND_BISHOP && square_shade(*p) == shade) return true;
    return false;
}

constexpr int DRAW_CFLAGS = MATERIAL_CFLAG_BISHOPS_PAWNS | MATERIAL_CFLAG_BISHOP_PAWNS | MATERIAL_CFLAG_KNIGHT_PAWN;

// The per-colour rules from the material flags and the single-file shape of
// the colour's pawns; ranks are compared from `c`'s side. Most material
// carries none of the flags, and then there is nothing to look at.
void colour_draw_scale(const Board& b, int c, const MaterialEntry& mat, const PawnEntry& pe, int mul[2]) {
    if (!(mat.cflags[c] & DRAW_CFLAGS)) return;
    int o = c ^ 1;
    int single = pe.single_file[c];
    int file = single & 15, front = single >> 4;
    Square king = board_king(b, o);
    int king_row = relative_row(c, king);
    if ((mat.cflags[c] & MATERIAL_CFLAG_BISHOPS_PAWNS) && single && (file == FILE_A || file == FILE_H)) {
        Square promo = relative_square(c, file, ROW_8);
        if (d(king, promo) <= 1 && !has_bishop_of_shade(b, c, square_shade(promo))) mul[c] = 0;
    }
    if ((mat.cflags[c] & MATERIAL_CFLAG_BISHOP_PAWNS) && single && square_file(king) == file && king_row > front &&
        !has_bishop_of_shade(b, c, square_shade(king)) && mul[c] > 1)
        mul[c] = 1;
    if (mat.cflags[c] & MATERIAL_CFLAG_KNIGHT_PAWN) {
        Square pawn = b.pawn_list[c][0];
        int row = relative_row(c, pawn);
        if (square_file(king) == square_file(pawn) && king_row > row && row <= ROW_6 && mul[c] > 1) mul[c] = 1;
    }
}

// King and pawn against king, normalised for the pawn side.
bool pawn_ending_drawn(const Normalised& x) {
    Square P = x.P, K = x.K, k = x.k;
    bool defender_to_move = !x.to_move;
    bool diagonally_behind = K == P - 15 || K == P - 17;
    bool beside = K == P - 1 || K == P + 1;
    int rank_P = square_row(P);
    if (k == P + 16) return rank_P < ROW_7 || (defender_to_move ? !diagonally_behind : diagonally_behind);
    if (k == P + 32) return rank_P < ROW_6 || defender_to_move || !beside;
    bool in_front = K == P + 15 || K == P + 16 || K == P + 17;
    if ((beside || (in_front && rank_P < ROW_5)) && k == K + 32 && x.to_move) return true;
    if (!on_file(P, FILE_A)) return false;
    if (d(A8, k) <= 1) return true;
    int counted = rank_P + (rank_P == ROW_2 ? 1 : 0);
    return on_file(K, FILE_A) && on_file(k, FILE_C) && counted < square_row(k);
}

}  // namespace

void eval_draw_scale(const Board& b, const MaterialEntry& mat, const PawnEntry& pe, int mul[2]) {
    colour_draw_scale(b, WHITE, mat, pe, mul);
    colour_draw_scale(b, BLACK, mat, pe, mul);
    if (mat.recog != MATERIAL_RECOG_NONE && recognised_ending_drawn(b, mat.recog)) {
        if (mul[WHITE] > 1) mul[WHITE] = 1;
        if (mul[BLACK] > 1) mul[BLACK] = 1;
    }
}

bool draw_recognised(const Board& b, MaterialTable& material) {
    MaterialEntry mat;
    material_lookup(b, mat, material);
    if (!(mat.flags & MATERIAL_FLAG_DRAW_NODE)) return false;
    switch (mat.recog) {
        case MATERIAL_RECOG_KK:
        case MATERIAL_RECOG_KBK:
        case MATERIAL_RECOG_KKB:
        case MATERIAL_RECOG_KNK:
        case MATERIAL_RECOG_KKN: return true;
        case MATERIAL_RECOG_KPK: return pawn_ending_drawn(normalise(b, WHITE));
        case MATERIAL_RECOG_KKP: return pawn_ending_drawn(normalise(b, BLACK));
        case MATERIAL_RECOG_KBKB: return square_shade(b.piece_list[WHITE][1]) == square_shade(b.piece_list[BLACK][1]);
        case MATERIAL_RECOG_KBPK:
        case MATERIAL_RECOG_KKBP: {
            Normalised x = normalise(b, mat.recog == MATERIAL_RECOG_KBPK ? WHITE : BLACK);
            return on_file(x.P, FILE_A) && d(A8, x.k) <= 1 && square_shade(x.piece) != square_shade(A8);
        }
        default: return false;
    }
}
