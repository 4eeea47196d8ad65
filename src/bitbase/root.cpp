// The root moves as the bitbase library ranks them: a position the Syzygy
// tables hold is searched only on the moves that keep its best result under
// the 50-move rule, since the win/draw/loss answers inside the search make
// every won position look alike.
#include <algorithm>
#include <climits>

#include "bitbase/binding.h"
#include "bitbase/egbb.h"
#include "board/move.h"
#include "board/tables.h"

namespace {

constexpr int ROOT_CAPACITY = 256;
constexpr int PROMOTION_SHIFT = 12;

// The library's form of a move: from + 64 * to + 4096 * the promoted piece's
// white code (queen 2, rook 3, bishop 4, knight 5; 0 for none).
int library_move(Move m) {
    // The board's promotion field: knight, bishop, rook, queen.
    constexpr int PROMOTION_CODE[4] = {5, 4, 3, 2};
    const int promotion = move_is_promotion(m) ? PROMOTION_CODE[move_promotion_field(m)] : 0;
    return move_from_index(m) | move_to_index(m) << 6 | promotion << PROMOTION_SHIFT;
}

// Whether a position since the last capture or pawn move has occurred twice
// already (the root included): from then on the tables' ranking takes the
// shortest way, so that none comes back a third time.
bool position_repeated(const Board& b) {
    const int first = std::max(0, b.history_size - b.fifty_count);
    for (int i = b.history_size; i >= first + 4; i--) {
        const uint64_t key = i == b.history_size ? b.key : b.history[i];
        if (key == 0) continue;  // a filler for the plies before the set-up
        for (int j = i - 4; j >= first; j -= 2)
            if (b.history[j] == key) return true;
    }
    return false;
}

}  // namespace

bool egbb_root_moves(const Board& b, MoveList& moves) {
    const EgbbRootFn root_fn = egbb_root_fn();
    if (root_fn == nullptr || moves.count == 0) return false;
    int piece[EGBB_PAIRS], square[EGBB_PAIRS];
    if (!egbb_pairs(b, piece, square)) return false;
    const int en_passant = b.en_passant_square != 0 ? square_to_index[b.en_passant_square] : 0;
    int codes[ROOT_CAPACITY], ranks[ROOT_CAPACITY];
    const int ranked = root_fn(b.turn, square_to_index[board_king(b, WHITE)], square_to_index[board_king(b, BLACK)],
                               piece[0], square[0], piece[1], square[1], piece[2], square[2], en_passant,
                               b.fifty_count, position_repeated(b) ? 1 : 0, codes, ranks, ROOT_CAPACITY);
    if (ranked <= 0 || ranked > ROOT_CAPACITY) return false;
    // The rank of each of our moves; a move the library does not list is
    // not searched while any is listed.
    int rank_of[MOVELIST_CAPACITY];
    bool any = false;
    int best = 0;
    for (int i = 0; i < moves.count; i++) {
        const int code = library_move(moves.moves[i]);
        const int* at = std::find(codes, codes + ranked, code);
        rank_of[i] = at == codes + ranked ? INT_MIN : ranks[at - codes];
        if (at == codes + ranked) continue;
        if (!any || rank_of[i] > best) best = rank_of[i];
        any = true;
    }
    if (!any) return false;
    int kept = 0;
    for (int i = 0; i < moves.count; i++) {
        if (rank_of[i] != best) continue;
        moves.moves[kept] = moves.moves[i];
        moves.values[kept] = moves.values[i];
        kept++;
    }
    moves.count = kept;
    return true;
}
