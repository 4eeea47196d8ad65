// Pawn table: pawn-structure facts depend on the pawns alone, so each thread
// caches them by pawn_key.
#include "eval/pawn.h"

#include "board/tables.h"
#include "eval/score.h"
#include "eval/settings.h"

PawnEntry& pawn_slot(const Board& b, PawnTable& table) {
    bool hit;
    return eval_cache_slot(table, b.pawn_key, b, pawn_compute, hit);
}

void pawn_lookup(const Board& b, PawnEntry& out, PawnTable& table) { out = pawn_slot(b, table); }

namespace {

// Per-pawn penalties and bonuses before weighting; an isolated or backward
// pawn on an open file is the easier target.
constexpr Score DOUBLED = S(-10, -20);
constexpr Score ISOLATED_OPEN = S(-20, -20), ISOLATED = S(-10, -20);
constexpr Score BACKWARD_OPEN = S(-16, -10), BACKWARD = S(-8, -10);
// A candidate gains up to CANDIDATE_RANGE more by the passed-pawn rank scale.
constexpr Score CANDIDATE = S(5, 10), CANDIDATE_RANGE = S(50, 100);

// The rank sets of one pawn's surroundings, all in the pawn owner's ranks.
struct PawnView {
    int row;       // relative row ROW_2..ROW_7
    int own;       // own pawns on the pawn's file
    int left;      // own pawns on the adjacent files
    int right;
    int on_file;   // pawns of both colours on the file
    int opp_left;  // enemy pawns on the adjacent files
    int opp_right;
};

PawnView pawn_view(const Board& b, int me, Square sq) {
    int opp = me ^ 1;
    int f = square_file(sq);
    PawnView v;
    v.row = relative_row(me, sq);
    v.own = b.pawn_files[me][f];
    v.left = b.pawn_files[me][f - 1];
    v.right = b.pawn_files[me][f + 1];
    v.on_file = v.own | fileset_mirror[b.pawn_files[opp][f]];
    v.opp_left = fileset_mirror[b.pawn_files[opp][f - 1]];
    v.opp_right = fileset_mirror[b.pawn_files[opp][f + 1]];
    return v;
}

// A pawn that no neighbour can support any more and whose advance is held
// up: its stop square is taken or guarded by an enemy pawn, unless a
// neighbour one rank (or, from the second rank, two ranks) ahead lets it
// catch up safely.
bool pawn_is_backward(const PawnView& v) {
    int adj = v.left | v.right;
    if (adj == 0 || (adj & rows_upto[v.row])) return false;
    int opp_adj = v.opp_left | v.opp_right;
    if (adj & row_bit[v.row + 1]) return (v.on_file & row_bit[v.row + 1]) || (opp_adj & rows_next2[v.row]);
    if (v.row == ROW_2 && (adj & row_bit[v.row + 2]))
        return (v.on_file & rows_next2[v.row]) || (opp_adj & rows_next3[v.row]);
    return true;
}

// An open pawn that can force its way through: at least as many own helpers
// beside or behind as enemy sentries ahead, and at least as many immediate
// supporters as immediate attackers.
bool pawn_is_candidate(const PawnView& v) {
    int helpers = fileset_count[v.left & rows_upto[v.row]] + fileset_count[v.right & rows_upto[v.row]];
    int sentries = fileset_count[v.opp_left & rows_above[v.row]] + fileset_count[v.opp_right & rows_above[v.row]];
    int supporters = fileset_count[v.left & row_bit[v.row - 1]] + fileset_count[v.right & row_bit[v.row - 1]];
    int attackers = fileset_count[v.opp_left & row_bit[v.row + 1]] + fileset_count[v.opp_right & row_bit[v.row + 1]];
    return helpers - sentries >= 0 && supporters - attackers >= 0;
}

// Scores one pawn of `me` into `score` and marks a passed file.
void pawn_score(const Board& b, int me, Square sq, PawnEntry& out, Score& score) {
    PawnView v = pawn_view(b, me, sq);
    int f = square_file(sq);
    if (v.row == ROW_2) out.flags[me] |= 1;
    bool open = (v.on_file & rows_above[v.row]) == 0;

    if (v.own & rows_below[v.row]) score += DOUBLED;
    if ((v.left | v.right) == 0)
        score += open ? ISOLATED_OPEN : ISOLATED;
    else if (pawn_is_backward(v))
        score += open ? BACKWARD_OPEN : BACKWARD;
    if (!open) return;
    if (((v.opp_left | v.opp_right) & rows_above[v.row]) == 0) {
        out.passed[me] |= file_bit[f];  // valued with the pieces in view
    } else if (pawn_is_candidate(v)) {
        int scale = passer_rank_scale[v.row];
        score += CANDIDATE + S((scale * CANDIDATE_RANGE.opening + 128) / 256,
                               (scale * CANDIDATE_RANGE.endgame + 128) / 256);
    }
}

// All pawns of `c` on one file, with no enemy pawn beside them further up:
// the shape the endgame draw rules know (a lone rook pawn and the like).
int pawn_single_file(const Board& b, int c, int file_set) {
    if (fileset_count[file_set] != 1) return 0;
    int f = fileset_lowest[file_set];
    int ranks = b.pawn_files[c][f];
    int rear = fileset_lowest[ranks];
    int beside = fileset_mirror[b.pawn_files[c ^ 1][f - 1]] | fileset_mirror[b.pawn_files[c ^ 1][f + 1]];
    if (beside & rows_above[rear]) return 0;
    return (fileset_highest[ranks] << 4) | f;
}

}  // namespace

void pawn_compute(const Board& b, PawnEntry& out) {
    out = PawnEntry{};
    out.lock = static_cast<uint32_t>(b.pawn_key >> 32);
    Score score[2] = {};
    int files[2] = {0, 0};
    for (int me = WHITE; me <= BLACK; me++) {
        for (const int* p = b.pawn_list[me]; *p; ++p) {
            files[me] |= file_bit[square_file(*p)];
            pawn_score(b, me, *p, out, score[me]);
        }
    }
    for (int c = WHITE; c <= BLACK; c++) out.single_file[c] = static_cast<uint8_t>(pawn_single_file(b, c, files[c]));
    Score weighted = score_weighted(score[WHITE] - score[BLACK], eval_settings.pawn_structure_weight);
    out.opening = static_cast<int16_t>(weighted.opening);
    out.endgame = static_cast<int16_t>(weighted.endgame);
}
