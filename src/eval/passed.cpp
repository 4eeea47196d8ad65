// Passed pawns. The pawn table knows which files hold a passer; how much it
// is worth depends on the kings and pieces, so it is valued here, once per
// file, by the most advanced pawn. The endgame value grows with the rank and
// with the enemy king's distance from the stop square, and jumps for a pawn
// the lone enemy king cannot catch.
#include "eval/passed.h"

#include "board/move.h"
#include "board/see.h"
#include "board/tables.h"
#include "board/values.h"
#include "eval/pawn.h"
#include "eval/settings.h"

namespace {

constexpr int BASE_BLOCKED = 120, BASE_FREE = 180, BASE_UNSTOPPABLE = 920;
constexpr int ENEMY_KING_FACTOR = 20, OWN_KING_FACTOR = 5, ENDGAME_MINIMUM = 20;
// An unstoppable pawn is as good as the queen it becomes, but never better:
// worth more than that queen, the pawn would be kept unpromoted for ever.
// The bonus stays a pawn's worth below a queen's endgame value less the pawn
// itself, so that promoting still gains.
constexpr int ENDGAME_LIMIT = PIECE_VALUES[KIND_QUEEN].endgame - 2 * PIECE_VALUES[KIND_PAWN].endgame;
static_assert(ENDGAME_LIMIT == 795);

// One of me's pieces (king included) ahead of the pawn on its file may block
// it, so the square rule no longer applies.
bool own_piece_ahead(const Board& b, int me, Square sq) {
    int row = relative_row(me, sq);
    for (const int* p = b.piece_list[me]; *p; ++p)
        if (square_file(*p) == square_file(sq) && relative_row(me, *p) > row) return true;
    return false;
}

// The rule of the square against a lone king, counting the double step.
bool outruns_king(const Board& b, int me, Square sq, Square stop, Square promo) {
    if (own_piece_ahead(b, me, sq)) return false;
    Square start = relative_row(me, sq) == ROW_2 ? stop : sq;
    int tempo = b.turn != me ? 1 : 0;
    return king_distance(promo, start) + tempo < king_distance(promo, board_king(b, me ^ 1));
}

// The own king next to both the pawn and its promotion square shepherds it
// home, except on a rook file where the king in front blocks its own pawn.
bool escorted(const Board& b, int me, Square sq, Square promo) {
    Square king = board_king(b, me);
    int file = square_file(sq);
    if (king_distance(king, promo) > 1 || king_distance(king, sq) > 1) return false;
    return !(square_file(king) == file && (file == FILE_A || file == FILE_H));
}

// The push is free when the stop square is empty and the pawn survives there.
bool free_to_advance(const Board& b, Square sq, Square stop) {
    if (b.square[stop] != EMPTY) return false;
    Move push = square_is_promotion[stop] ? move_build(sq, stop, MOVE_PROMOTION, PROMOTION_QUEEN) : move_build(sq, stop);
    return see_of_move(push, b) >= 0;
}

int base_value(const Board& b, int me, Square sq, Square stop, Square promo) {
    if (b.piece_count[me ^ 1] == 1) {
        if (outruns_king(b, me, sq, stop, promo) || escorted(b, me, sq, promo)) return BASE_UNSTOPPABLE;
    }
    return free_to_advance(b, sq, stop) ? BASE_FREE : BASE_BLOCKED;
}

Score passer_score(const Board& b, int me, int file) {
    int row = fileset_highest[b.pawn_files[me][file]];
    int scale = passer_rank_scale[row];
    Square sq = relative_square(me, file, row);
    Square stop = sq + pawn_step[me];
    Square promo = relative_square(me, file, ROW_8);
    int opening = 10 + (scale * 60 + 128) / 256;
    int v = base_value(b, me, sq, stop, promo) + ENEMY_KING_FACTOR * king_distance(stop, board_king(b, me ^ 1)) -
            OWN_KING_FACTOR * king_distance(stop, board_king(b, me));
    int bonus = v <= 0 ? ENDGAME_MINIMUM : ENDGAME_MINIMUM + (v * scale + 128) / 256;
    return S(opening, bonus < ENDGAME_LIMIT ? bonus : ENDGAME_LIMIT);
}

}  // namespace

Score eval_passed_pawns(const Board& b, const PawnEntry& pe) {
    if ((pe.passed[WHITE] | pe.passed[BLACK]) == 0) return S(0, 0);  // most positions have no passer
    Score sum[2] = {};
    for (int me = WHITE; me <= BLACK; me++)
        for (int files = pe.passed[me]; files; files &= files - 1)
            sum[me] += passer_score(b, me, fileset_lowest[files & -files]);
    return score_weighted(sum[WHITE] - sum[BLACK], eval_settings.passed_pawns_weight);
}
