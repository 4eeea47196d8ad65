// Static exchange evaluation.
#pragma once

#include "board/board.h"

// Attackers of one colour on the exchange square, sorted by decreasing piece
// code so that the least valuable attacker is always the last entry. Sixteen
// slots: every piece of a colour may join through x-rays.
struct SeeAttackers {
    int count;
    Square square[16];
};

int see_of_move(Move m, const Board& b);
// What `colour` gains by going on with the exchange on `to`, where the piece
// now standing there is worth `value_on_to`; removes attackers from `lists`.
int see_exchange_rec(SeeAttackers lists[2], const Board& b, int colour, Square to, int value_on_to);
