// Material table: everything the evaluation derives from the piece counts
// alone, computed once per material configuration and cached per thread.
#include "eval/material.h"

#include <cstdlib>

#include "board/values.h"
#include "eval/score.h"
#include "eval/settings.h"

namespace {

// Piece counts of one colour, kings implied.
struct SideCounts {
    int p, n, b, r, q;
};

constexpr int pack_counts(int p, int n, int b, int r, int q) {
    return p | (n << 4) | (b << 8) | (r << 12) | (q << 16);
}

// "BP" -> one bishop and one pawn; "" -> a bare king.
constexpr int pack_letters(const char* s) {
    int v = 0;
    for (; *s; ++s) {
        switch (*s) {
            case 'P': v += pack_counts(1, 0, 0, 0, 0); break;
            case 'N': v += pack_counts(0, 1, 0, 0, 0); break;
            case 'B': v += pack_counts(0, 0, 1, 0, 0); break;
            case 'R': v += pack_counts(0, 0, 0, 1, 0); break;
            case 'Q': v += pack_counts(0, 0, 0, 0, 1); break;
        }
    }
    return v;
}

struct RecogRow {
    int code;
    int white;
    int black;
};

// The endgames the draw rules know how to judge, matched on exact counts.
constexpr RecogRow recog_rows[] = {
    {MATERIAL_RECOG_KK, pack_letters(""), pack_letters("")},
    {MATERIAL_RECOG_KBK, pack_letters("B"), pack_letters("")},
    {MATERIAL_RECOG_KKB, pack_letters(""), pack_letters("B")},
    {MATERIAL_RECOG_KNK, pack_letters("N"), pack_letters("")},
    {MATERIAL_RECOG_KKN, pack_letters(""), pack_letters("N")},
    {MATERIAL_RECOG_KPK, pack_letters("P"), pack_letters("")},
    {MATERIAL_RECOG_KKP, pack_letters(""), pack_letters("P")},
    {MATERIAL_RECOG_KQKQ, pack_letters("Q"), pack_letters("Q")},
    {MATERIAL_RECOG_KQKP, pack_letters("Q"), pack_letters("P")},
    {MATERIAL_RECOG_KPKQ, pack_letters("P"), pack_letters("Q")},
    {MATERIAL_RECOG_KRKR, pack_letters("R"), pack_letters("R")},
    {MATERIAL_RECOG_KRKP, pack_letters("R"), pack_letters("P")},
    {MATERIAL_RECOG_KPKR, pack_letters("P"), pack_letters("R")},
    {MATERIAL_RECOG_KBKB, pack_letters("B"), pack_letters("B")},
    {MATERIAL_RECOG_KBKP, pack_letters("B"), pack_letters("P")},
    {MATERIAL_RECOG_KPKB, pack_letters("P"), pack_letters("B")},
    {MATERIAL_RECOG_KBPK, pack_letters("BP"), pack_letters("")},
    {MATERIAL_RECOG_KKBP, pack_letters(""), pack_letters("BP")},
    {MATERIAL_RECOG_KNKN, pack_letters("N"), pack_letters("N")},
    {MATERIAL_RECOG_KNKP, pack_letters("N"), pack_letters("P")},
    {MATERIAL_RECOG_KPKN, pack_letters("P"), pack_letters("N")},
    {MATERIAL_RECOG_KNPK, pack_letters("NP"), pack_letters("")},
    {MATERIAL_RECOG_KKNP, pack_letters(""), pack_letters("NP")},
    {MATERIAL_RECOG_KRPKR, pack_letters("RP"), pack_letters("R")},
    {MATERIAL_RECOG_KRKRP, pack_letters("R"), pack_letters("RP")},
    {MATERIAL_RECOG_KBPKB, pack_letters("BP"), pack_letters("B")},
    {MATERIAL_RECOG_KBKBP, pack_letters("B"), pack_letters("BP")},
};

int recognise(const SideCounts& w, const SideCounts& b) {
    // Counts above 15 cannot occur (at most 16 men a side), so packing is exact.
    int wk = pack_counts(w.p, w.n, w.b, w.r, w.q);
    int bk = pack_counts(b.p, b.n, b.b, b.r, b.q);
    for (const RecogRow& row : recog_rows)
        if (row.white == wk && row.black == bk) return row.code;
    return MATERIAL_RECOG_NONE;
}

int piece_weight(const SideCounts& s) { return s.n + s.b + 2 * s.r + 4 * s.q; }
int piece_number(const SideCounts& s) { return s.n + s.b + s.r + s.q; }

// The fraction (in sixteenths) of its advantage that colour `me` is credited
// with: without pawns a side needs a clear piece surplus to win, with a single
// pawn a lone minor can often be given up for it.
int draw_multiplier(const SideCounts& me, const SideCounts& opp) {
    int w = piece_weight(me);
    int b = piece_weight(opp);
    bool few_majors = me.r + 2 * me.q < 3;
    if (me.p == 0) {
        if (w == 1) return 0;  // a lone minor cannot mate
        if (w == 2 && me.n == 2) return (b == 0 && opp.p > 0) ? 1 : 0;
        if (w == 2 && me.b == 2 && b == 1 && opp.n == 1) return 8;
        return (w - b <= 1 && few_majors) ? 2 : 16;
    }
    if (me.p == 1) {
        bool single_minor = w == 1 || (w == 2 && me.n == 2);
        if (opp.n + opp.b > 0) {
            if (single_minor) return 4;  // the minor can be sacrificed for the pawn
            return (w <= b && few_majors) ? 8 : 16;
        }
        if (opp.r == 0) return 16;
        if (single_minor) return 4;
        return (w < b && few_majors) ? 8 : 16;
    }
    return 16;
}

int colour_flags(const SideCounts& me, const SideCounts& opp) {
    int flags = 0;
    bool opp_has_piece = piece_number(opp) > 0;
    if (me.n == 0 && me.r == 0 && me.q == 0 && me.p > 0) {
        flags |= MATERIAL_CFLAG_BISHOPS_PAWNS;
        if (me.b <= 1 && opp_has_piece) flags |= MATERIAL_CFLAG_BISHOP_PAWNS;
    }
    if (me.n == 1 && me.p == 1 && me.b == 0 && me.r == 0 && me.q == 0 && opp_has_piece)
        flags |= MATERIAL_CFLAG_KNIGHT_PAWN;
    if (opp.q > 0 && piece_number(opp) >= 2) flags |= MATERIAL_CFLAG_KING_EXPOSED;
    return flags;
}

int game_flags(const SideCounts& w, const SideCounts& b, int recog) {
    int flags = 0;
    if (w.q + b.q + w.r + b.r + w.p + b.p == 0) {
        if (w.n + w.b + b.n + b.b <= 1 || recog == MATERIAL_RECOG_KBKB) flags |= MATERIAL_FLAG_DRAW_NODE;
    } else if (recog == MATERIAL_RECOG_KPK || recog == MATERIAL_RECOG_KKP || recog == MATERIAL_RECOG_KBPK ||
               recog == MATERIAL_RECOG_KKBP) {
        flags |= MATERIAL_FLAG_DRAW_NODE;
    }
    if (w.b == 1 && b.b == 1 && w.n + b.n + w.r + b.r + w.q + b.q == 0 && std::abs(w.p - b.p) <= 2)
        flags |= MATERIAL_FLAG_OPPOSITE_BISHOPS;
    return flags;
}

// Two bishops cover both colours of squares; they grow stronger as the
// board opens up.
constexpr Score BISHOP_PAIR = S(50, 70);

int game_phase(const SideCounts& w, const SideCounts& b) {
    int t = 24 - (w.n + w.b + b.n + b.b) - 2 * (w.r + b.r) - 4 * (w.q + b.q);
    if (t < 0) t = 0;  // promotions can push the piece count past the start
    return (t * 256 + 12) / 24;
}

// The colour's counts, kings implied, from the board's counts by PieceIndex.
SideCounts side_counts(const Board& b, int colour) {
    auto count = [&](int kind) { return b.index_count[2 * kind + colour]; };
    return {count(KIND_PAWN), count(KIND_KNIGHT), count(KIND_BISHOP), count(KIND_ROOK), count(KIND_QUEEN)};
}

// The material of one colour's men (PIECE_VALUES).
Score material_of(const SideCounts& s) {
    const int counts[KIND_KING] = {s.p, s.n, s.b, s.r, s.q};
    Score sum = S(0, 0);
    for (int kind = KIND_PAWN; kind < KIND_KING; kind++)
        sum += S(PIECE_VALUES[kind].opening * counts[kind], PIECE_VALUES[kind].endgame * counts[kind]);
    return sum;
}

// The opening material of the pieces alone, pawns aside.
int piece_material(const SideCounts& s) {
    return PIECE_VALUES[KIND_KNIGHT].opening * s.n + PIECE_VALUES[KIND_BISHOP].opening * s.b +
           PIECE_VALUES[KIND_ROOK].opening * s.r + PIECE_VALUES[KIND_QUEEN].opening * s.q;
}

// Weighted values can leave the 16-bit range only at extreme "Material"
// settings; saturating keeps a huge advantage from wrapping into a deficit.
int16_t to_int16(int v) {
    if (v > 32767) return 32767;
    if (v < -32767) return -32767;
    return static_cast<int16_t>(v);
}

}  // namespace

void material_lookup(const Board& b, MaterialEntry& out, MaterialTable& table) {
    eval_cache_lookup(table, b.material_key, b, material_compute, out);
}

void material_compute(const Board& b, MaterialEntry& out) {
    const SideCounts white = side_counts(b, WHITE), black = side_counts(b, BLACK);

    out = MaterialEntry{};
    out.lock = static_cast<uint32_t>(b.material_key >> 32);
    out.recog = static_cast<uint8_t>(recognise(white, black));
    out.flags = static_cast<uint8_t>(game_flags(white, black, out.recog));

    out.mul[WHITE] = static_cast<uint8_t>(draw_multiplier(white, black));
    out.mul[BLACK] = static_cast<uint8_t>(draw_multiplier(black, white));
    // Lone queens or lone rooks against each other cannot be won by force.
    if (out.recog == MATERIAL_RECOG_KQKQ || out.recog == MATERIAL_RECOG_KRKR) out.mul[WHITE] = out.mul[BLACK] = 0;

    out.cflags[WHITE] = static_cast<uint8_t>(colour_flags(white, black));
    out.cflags[BLACK] = static_cast<uint8_t>(colour_flags(black, white));
    out.phase = static_cast<uint16_t>(game_phase(white, black));

    Score score = material_of(white) - material_of(black);

    // Pieces for pawns: the side with more piece material but fewer pawns is
    // usually better off than the plain sum says.
    int white_pieces = piece_material(white), black_pieces = piece_material(black);
    Score bonus = S(eval_settings.exchange_bonus, eval_settings.exchange_bonus);
    if (white_pieces > black_pieces && white.p < black.p)
        score += bonus;
    else if (black_pieces > white_pieces && black.p < white.p)
        score -= bonus;

    if (white.b >= 2) score += BISHOP_PAIR;
    if (black.b >= 2) score -= BISHOP_PAIR;

    Score weighted = score_weighted(score, eval_settings.material_weight);
    out.opening = to_int16(weighted.opening);
    out.endgame = to_int16(weighted.endgame);
}
