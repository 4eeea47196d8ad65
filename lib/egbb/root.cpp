// probe_egbb_root: the root moves of a position the Syzygy tables hold,
// ranked so that a search among the best of them converts a win within the
// 50-move rule, keeps a draw, and makes a loss last.
#include "egbb_lib.h"

// Arguments: the nine integers of probe_egbb_5men; the square an en-passant
// capture would go to (0 for none); the half-moves since the last capture or
// pawn move; whether a position since then has already occurred twice; and
// room for `capacity` moves and their ranks. Each move is written as from +
// 64 * to + 4096 * promotion (squares a1 = 0 .. h8 = 63, the promotion as the
// interface's white code, queen 2 .. knight 5, 0 for none); a higher rank is
// better. Returns the number of moves written, or -1 when the tables do not
// answer (castling rights are not part of the call: the caller asks only
// without them).
//
// The ranks are libfathom's: a win that the 50-move rule cannot spoil
// anymore, a draw, a loss that it cannot save; a cursed win ranks between
// the first two and a blessed loss between the last two, each by its
// distance to zeroing. Where the Gaviota tables measure the win, every
// certain winning move ranks alike, and the search with their distances to
// mate picks the shortest mate among them; otherwise the winning moves rank
// by their distance to zeroing, the shortest first, since with win/draw/loss
// alone the search sees no way forward (a capture or a pawn move that keeps
// the win counts as a distance of one). Once a position has repeated, the
// ranking is by that distance in any case, so that no position comes back a
// third time.
EGBB_EXPORT int probe_egbb_root(int player, int w_king, int b_king, int piece1, int square1, int piece2, int square2,
                                int piece3, int square3, int en_passant, int fifty, int repeated, int* moves,
                                int* ranks, int capacity) {
    if (!egbb_ready || moves == nullptr || ranks == nullptr || capacity <= 0 || fifty < 0) return -1;
    const bool on_third = en_passant >= 16 && en_passant < 24, on_sixth = en_passant >= 40 && en_passant < 48;
    if (en_passant != 0 && !on_third && !on_sixth) return -1;
    const int piece[PAIRS] = {piece1, piece2, piece3};
    const int square[PAIRS] = {square1, square2, square3};
    TablePosition pos;
    if (!position_build(pos, player, w_king, b_king, piece, square)) return -1;
    int score = 0;
    const bool measured = gaviota_score(pos, score) && score > 0;
    RootMoves ranked;
    if (!syzygy_root(pos, en_passant, fifty, repeated != 0 || !measured, ranked)) return -1;
    const int count = ranked.count < capacity ? ranked.count : capacity;
    for (int i = 0; i < count; i++) {
        moves[i] = ranked.move[i];
        ranks[i] = ranked.rank[i];
    }
    return count;
}
