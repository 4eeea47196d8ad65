// probe_egbb_5men: the engine's nine integers turned into a probe of the
// tables found, the result into a score for the side to move.
#include <tbprobe.h>

#include "egbb_lib.h"
#include "egbb_score.h"

namespace {

// Where both kinds hold the position, the Syzygy tables say whether it is
// won under the 50-move rule, and the Gaviota tables how far the mate is: a
// win that the rule spoils (cursed) or a loss it saves (blessed) is a draw
// for the engine, which plays by that rule, while any other win scores by
// its exact distance. A win known to the Syzygy tables alone scores as the
// longest win.
int table_answer(const TablePosition& pos) {
    int wdl = 0, score = 0;
    if (!syzygy_wdl(pos, wdl)) return gaviota_score(pos, score) ? score : EGBB_NO_ANSWER;
    if (wdl == TB_WIN) return gaviota_score(pos, score) && score > 0 ? score : EGBB_WIN_LONGEST;
    if (wdl == TB_LOSS) return gaviota_score(pos, score) && score < 0 ? score : -EGBB_WIN_LONGEST;
    return 0;
}

}  // namespace

EGBB_EXPORT int probe_egbb_5men(int player, int w_king, int b_king, int piece1, int square1, int piece2,
                                int square2, int piece3, int square3) {
    if (!egbb_ready) return EGBB_NO_ANSWER;
    const int piece[PAIRS] = {piece1, piece2, piece3};
    const int square[PAIRS] = {square1, square2, square3};
    TablePosition pos;
    if (!position_build(pos, player, w_king, b_king, piece, square)) return EGBB_NO_ANSWER;
    // Bare kings have no table and need none.
    if (pos.side[0].count + pos.side[1].count == 2) return 0;
    const uint64_t key = results_position(player, w_king, b_king, piece, square);
    int answer;
    if (results_find(key, answer)) return answer;
    answer = table_answer(pos);
    results_store(key, answer);
    return answer;
}
