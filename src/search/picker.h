// The staged move picker, and the ordering values of captures and evasions.
#pragma once

#include "board/attack.h"
#include "board/movegen.h"

// Hands out a node's moves one at a time, in stages. An init call ties a MovePicker to a board and
// its checkers and a starting point in stage_sequence; the caller then repeats picker_next until
// MOVE_NONE, as search_quiescence does.
constexpr int STAGE_EVASIONS = 1;
constexpr int STAGE_TRANS = 2;
constexpr int STAGE_GOOD_CAPTURES = 3;
constexpr int STAGE_BAD_CAPTURES = 4;
constexpr int STAGE_KILLERS = 5;
constexpr int STAGE_QUIET = 6;
constexpr int STAGE_QS_EVASIONS = 7;
constexpr int STAGE_QS_CAPTURES = 8;
constexpr int STAGE_QS_CHECKS = 9;
constexpr int STAGE_END = 10;

// Start indices into stage_sequence.
constexpr int SEQUENCE_EVASIONS = 0;
constexpr int SEQUENCE_NORMAL = 2;
constexpr int SEQUENCE_QS_EVASIONS = 8;
constexpr int SEQUENCE_QS_CHECKS = 10;
constexpr int SEQUENCE_QS_CAPTURES = 13;

constexpr int SCORE_TRANS_MOVE = 32766;
// The lowest signed 16-bit value, so no 16-bit score can sort below it.
constexpr int SCORE_SENTINEL = -32768;

enum Filter { FILTER_EVASION, FILTER_TRANS, FILTER_GOOD_CAPTURE, FILTER_BAD_CAPTURE, FILTER_KILLER, FILTER_QUIET,
              FILTER_QS_EVASION, FILTER_QS_CAPTURE, FILTER_QS_CHECK };

extern const int stage_sequence[256];

struct MovePicker {
    int depth, height;
    Move tt_move;
    Move killer1, killer2;
    int stage_index;
    int filter;
    int position;
    int value;
    // A pointer, not a copy: moves made between two picker_next calls must be unmade before the
    // second.
    Board* board;
    const CheckerSet* checkers;
    MoveList list;
    int bad_count;
    // As large as a full move list, so it has room even if every move of one lands here.
    Move bad[MOVELIST_CAPACITY];
};

void picker_init(MovePicker& p, Board& b, const CheckerSet& checkers, int depth, int height, Move tt_move, int thread);
// Quiescence picker starting at one of the SEQUENCE_QS_* indices.
void picker_init_qs(MovePicker& p, Board& b, const CheckerSet& checkers, int sequence, int thread);
Move picker_next(MovePicker& p, int thread);
void picker_score_evasions(MoveList& list, const Board& b, Move tt_move, int height, int thread);
void movelist_sort(MoveList& list);
int mvv_lva(Move m, const Board& b);
int capture_order_score(Move m, const Board& b);
bool capture_is_good(Move m, const Board& b);
