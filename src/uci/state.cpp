/*
 * Holds the interpreter's shared globals; static storage starts every UciState flag false.
 */
#include "uci/state.h"

UciState uci_state;
Board game_board;
