// Move generators. The order of generation is behaviour: the search breaks
// ties between equally valued moves by list position.
#pragma once

#include "board/attack.h"
#include "board/position.h"

constexpr int MOVELIST_CAPACITY = 256;

struct MoveList {
    int count;
    Move moves[MOVELIST_CAPACITY + 1];        // one spare slot for the sort sentinel
    int16_t values[MOVELIST_CAPACITY + 1];
};

inline bool moves_contain(const Move* moves, int count, Move m) {
    for (int i = 0; i < count; i++)
        if (moves[i] == m) return true;
    return false;
}
inline bool movelist_contains(const MoveList& list, Move m) { return moves_contain(list.moves, list.count, m); }

void movegen_all(MoveList& list, const Board& b);
// The legal moves of a side not in check, in movegen_all's order, given the
// pieces pinned to its king. En passant is tested by playing it, hence the
// mutable board.
void movegen_all_legal(MoveList& list, Board& b, const PinSet& pins);
void movegen_captures(MoveList& list, const Board& b);
void movegen_quiets(MoveList& list, const Board& b);
// Appends the castle moves of the side to move (short before long) whose flag
// is set and whose path conditions hold; used after movegen_quiets.
void movegen_castles(MoveList& list, const Board& b);
bool movegen_evasions(MoveList& list, const Board& b, const CheckerSet& checkers, bool check_legal, bool find_one);
void movegen_quiet_checks(MoveList& list, const Board& b);
void movelist_add_if_check(MoveList& list, Move m, Board& b);
void movelist_add_en_passant(MoveList& list, const Board& b, Square ep);
