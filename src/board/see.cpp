// Static exchange evaluation: the material outcome of a move and the best
// recapture sequence on its square, each side taking with its least valuable
// attacker and free to stop. No move is made; attackers leave only the lists,
// and x-ray walks read the board as it stands, so a slider behind a capturer
// is found only when that capturer is taken off its line.
#include "board/see.h"

#include "board/attack.h"
#include "board/move.h"
#include "board/tables.h"
#include "board/values.h"

namespace {

constexpr int VALUE_KING = PIECE_VALUES[KIND_KING].exchange;
constexpr int VALUE_QUEEN = PIECE_VALUES[KIND_QUEEN].exchange;
// A pawn that promotes on the square becomes a queen.
constexpr int PROMOTION_GAIN = VALUE_QUEEN - PIECE_VALUES[KIND_PAWN].exchange;

// After all entries with a greater or equal code: equals keep arrival order,
// and knights (lower code) are used before bishops of the same value.
void see_insert(SeeAttackers& list, const Board& b, Square sq) {
    Piece piece = b.square[sq];
    int i = list.count;
    while (i > 0 && b.square[list.square[i - 1]] < piece) {
        list.square[i] = list.square[i - 1];
        --i;
    }
    list.square[i] = sq;
    ++list.count;
}

void see_remove(SeeAttackers& list, Square sq) {
    for (int i = 0; i < list.count; ++i) {
        if (list.square[i] != sq) continue;
        for (int j = i + 1; j < list.count; ++j) list.square[j - 1] = list.square[j];
        --list.count;
        return;
    }
}

// A slider of either colour standing behind `from` on its line to `to` joins
// the exchange once the piece on `from` has gone to `to`.
void see_xray(SeeAttackers lists[2], const Board& b, Square to, Square from) {
    int s = delta_ray_step(to - from);
    if (s == 0) return;
    Square sq = attack_first_occupied(b, from, -s);
    Piece piece = b.square[sq];
    if (piece & step_slider_flags(s)) see_insert(lists[piece_side(piece)], b, sq);
}

// Equal pieces join in piece-list order, as the order among them decides
// which x-ray opens first; the set gives them in square order, so two or
// more are taken in the order of the list.
void see_gather(SeeAttackers& list, const Board& b, Square to, int colour) {
    uint64_t set = attack_piece_set(b, to, colour);
    if ((set & (set - 1)) == 0) {
        if (set) see_insert(list, b, index_to_square[std::countr_zero(set)]);
    } else {
        for (const int* p = b.piece_list[colour]; *p; ++p)
            if (set & square_bit[*p]) see_insert(list, b, *p);
    }
    int pawn = pawn_of[colour];
    Square behind = to - pawn_step[colour];
    if (b.square[behind + 1] == pawn) see_insert(list, b, behind + 1);
    if (b.square[behind - 1] == pawn) see_insert(list, b, behind - 1);
}

// The value `colour` wins by capturing with `attacker` the piece worth
// `value_on_to`, given the best continuation of the other side.
int see_capture_with(SeeAttackers lists[2], const Board& b, int colour, Square to, Square attacker, int value_on_to) {
    see_xray(lists, b, to, attacker);
    if (value_on_to == VALUE_KING) return VALUE_KING;
    Piece piece = b.square[attacker];
    int next_value = piece_value[piece];
    if (piece_is_pawn(piece) && square_is_promotion[to]) {
        value_on_to += PROMOTION_GAIN;
        next_value = VALUE_QUEEN;
    }
    int reply = see_exchange_rec(lists, b, colour ^ 1, to, next_value);
    return value_on_to - reply > 0 ? value_on_to - reply : 0;
}

}  // namespace

int see_exchange_rec(SeeAttackers lists[2], const Board& b, int colour, Square to, int value_on_to) {
    SeeAttackers& list = lists[colour];
    if (list.count == 0) return 0;
    Square attacker = list.square[--list.count];
    return see_capture_with(lists, b, colour, to, attacker, value_on_to);
}

int see_of_move(Move m, const Board& b) {
    Square from = move_from(m);
    Square to = move_to(m);
    Piece mover = b.square[from];
    int me = piece_side(mover);
    int opp = me ^ 1;
    SeeAttackers lists[2];
    lists[0].count = 0;
    lists[1].count = 0;

    Piece moved = move_is_promotion(m) ? move_promoted_piece(m) : mover;
    int value_on_to = piece_value[moved];
    see_xray(lists, b, to, from);

    int gain = piece_value[move_victim(m, b)];
    if (move_is_promotion(m)) gain += value_on_to - piece_value[WHITE_PAWN];
    if (move_is_en_passant(m)) {
        gain += piece_value[WHITE_PAWN];
        see_xray(lists, b, to, en_passant_victim(me, to));
    }

    see_gather(lists[opp], b, to, opp);
    if (lists[opp].count == 0) return gain;
    see_gather(lists[me], b, to, me);
    see_remove(lists[me], from);  // the mover already stands on `to`

    Square attacker = lists[opp].square[--lists[opp].count];
    return gain - see_capture_with(lists, b, opp, to, attacker, value_on_to);
}
