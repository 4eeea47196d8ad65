// Pawn table: pawn-structure facts depend on the pawns alone, so each thread
// caches them by pawn_key.
#include "eval/pawn.h"

#include "board/tables.h"
#include "eval/eval.h"
#include "eval/stats.h"

PawnTable pawn_tables[MAX_THREADS];

void pawn_allocate(int threads) { eval_cache_allocate(pawn_tables, threads, PAWN_TABLE_SIZE); }

void pawn_wipe(int thread) { eval_cache_wipe(pawn_tables[thread]); }

void pawn_lookup(const Board& b, PawnEntry& out, int thread) {
    EVAL_STAT(thread, pawn_probes++);
    if (eval_cache_lookup(pawn_tables[thread], b.pawn_key, b, pawn_compute, out)) EVAL_STAT(thread, pawn_hits++);
}

namespace {

// Per-pawn penalties and bonuses (opening, endgame) before weighting.
constexpr int DOUBLED_OPENING = -10, DOUBLED_ENDGAME = -20;
constexpr int ISOLATED_OPEN_OPENING = -20, ISOLATED_OPENING = -10, ISOLATED_ENDGAME = -20;
constexpr int BACKWARD_OPEN_OPENING = -16, BACKWARD_OPENING = -8, BACKWARD_ENDGAME = -10;
constexpr int CANDIDATE_OPENING = 5, CANDIDATE_ENDGAME = 10;
constexpr int CANDIDATE_OPENING_RANGE = 50, CANDIDATE_ENDGAME_RANGE = 100;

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
    if (adj == 0 || (adj & files_upto[v.row])) return false;
    int opp_adj = v.opp_left | v.opp_right;
    if (adj & file_bit[v.row + 1]) return (v.on_file & file_bit[v.row + 1]) || (opp_adj & files_next2[v.row]);
    if (v.row == ROW_2 && (adj & file_bit[v.row + 2]))
        return (v.on_file & files_next2[v.row]) || (opp_adj & files_next3[v.row]);
    return true;
}

// An open pawn that can force its way through: at least as many own helpers
// beside or behind as enemy sentries ahead, and at least as many immediate
// supporters as immediate attackers.
bool pawn_is_candidate(const PawnView& v) {
    int helpers = fileset_count[v.left & files_upto[v.row]] + fileset_count[v.right & files_upto[v.row]];
    int sentries = fileset_count[v.opp_left & files_above[v.row]] + fileset_count[v.opp_right & files_above[v.row]];
    int supporters = fileset_count[v.left & file_bit[v.row - 1]] + fileset_count[v.right & file_bit[v.row - 1]];
    int attackers = fileset_count[v.opp_left & file_bit[v.row + 1]] + fileset_count[v.opp_right & file_bit[v.row + 1]];
    return helpers - sentries >= 0 && supporters - attackers >= 0;
}

// Scores one pawn of `me` into (opening, endgame) and marks a passed file.
void pawn_score(const Board& b, int me, Square sq, PawnEntry& out, int& opening, int& endgame) {
    PawnView v = pawn_view(b, me, sq);
    int f = square_file(sq);
    if (v.row == ROW_2) out.flags[me] |= 1;
    bool open = (v.on_file & files_above[v.row]) == 0;

    if (v.own & files_below[v.row]) {
        opening += DOUBLED_OPENING;
        endgame += DOUBLED_ENDGAME;
    }
    if ((v.left | v.right) == 0) {
        opening += open ? ISOLATED_OPEN_OPENING : ISOLATED_OPENING;
        endgame += ISOLATED_ENDGAME;
    } else if (pawn_is_backward(v)) {
        opening += open ? BACKWARD_OPEN_OPENING : BACKWARD_OPENING;
        endgame += BACKWARD_ENDGAME;
    }
    if (!open) return;
    if (((v.opp_left | v.opp_right) & files_above[v.row]) == 0) {
        out.passed[me] |= file_bit[f];  // valued with the pieces in view
    } else if (pawn_is_candidate(v)) {
        opening += CANDIDATE_OPENING + (passer_rank_scale[v.row] * CANDIDATE_OPENING_RANGE + 128) / 256;
        endgame += CANDIDATE_ENDGAME + (passer_rank_scale[v.row] * CANDIDATE_ENDGAME_RANGE + 128) / 256;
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
    if (beside & files_above[rear]) return 0;
    return (fileset_highest[ranks] << 4) | f;
}

}  // namespace

void pawn_compute(const Board& b, PawnEntry& out) {
    out = PawnEntry{};
    out.lock = static_cast<uint32_t>(b.pawn_key >> 32);
    int opening[2] = {0, 0};
    int endgame[2] = {0, 0};
    int files[2] = {0, 0};
    for (int me = WHITE; me <= BLACK; me++) {
        for (const int* p = b.pawn_list[me]; *p; ++p) {
            files[me] |= file_bit[square_file(*p)];
            pawn_score(b, me, *p, out, opening[me], endgame[me]);
        }
    }
    for (int c = WHITE; c <= BLACK; c++) out.single_file[c] = static_cast<uint8_t>(pawn_single_file(b, c, files[c]));
    int weight = eval_settings.pawn_structure_weight;
    out.opening = static_cast<int16_t>((opening[WHITE] - opening[BLACK]) * weight / 256);
    out.endgame = static_cast<int16_t>((endgame[WHITE] - endgame[BLACK]) * weight / 256);
}
