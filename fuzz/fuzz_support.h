// Shared pieces of the libFuzzer harnesses: the engine's tables, the fatal
// exits that count as the engine's documented answer to bad input, and a
// check that a board the engine accepted holds together under its own moves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

// Thrown by the fatal hook for an expected message; the harness catches it
// where the process would have ended.
struct FatalExit {};

// Messages a harness accepts as a fatal exit, each a prefix of the text.
constexpr const char* FATAL_BAD_FEN = "board_from_fen(): bad FEN (pos=";
constexpr const char* FATAL_ILLEGAL_POSITION = "board_init_list(): illegal position\n";
constexpr const char* FATAL_MISSING_ARGUMENT = "parse_go(): missing argument\n";

// Static board tables and keys; installs the fatal hook. Any fatal message
// outside `expected` (a null-terminated list) aborts: that is a finding.
void fuzz_init(const char* const* expected);
// Aborts unless the board is consistent, every legal move formats to text
// that parses back to itself, and make + unmake of each restores the board.
void fuzz_check_board(Board& b);
// Copies fuzz bytes into a zero-terminated text of at most `cap` characters.
void fuzz_text(const uint8_t* data, size_t size, size_t cap, char* out);
