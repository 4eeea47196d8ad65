// The interpreter's state: the game board and the flags that decide what a
// command may do at the moment it arrives. Only the main thread, which is
// also search thread 0, touches them.
#pragma once

#include "board/board.h"

struct UciState {
    bool initialised;  // the one-time set-up has run
    bool searching;    // a go command is inside the search
    // The search was started with "infinite" or "ponder", and neither "stop"
    // nor "ponderhit" has come since: its bestmove must wait.
    bool hold_bestmove;
    bool bestmove_pending;  // it ended while held, and its bestmove is not written yet
};

extern UciState uci_state;
// The position the "position" command sets; each "go" hands it to the search.
extern Board game_board;
