// Shared pieces of the libFuzzer harnesses: the engine's tables, the fatal
// exits that have nothing to do with the input (no input may end the
// process: a bad line is reported and rejected), and a check that a board
// the engine accepted holds together under its own moves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

// Thrown by the fatal hook for an expected message; the harness catches it
// where the process would have ended.
struct FatalExit {};

// A fatal exit a harness accepts, as a prefix of the message: memory that
// the system refuses is no fault of the input.
constexpr const char* FATAL_ALLOCATION = "my_malloc(): ";

// Reports what a harness found and aborts, which is how libFuzzer keeps the input.
[[noreturn]] void fuzz_finding(const char* what);
// Static board tables and keys; installs the fatal hook. Any fatal message
// outside `expected` (a null-terminated list) aborts: that is a finding.
void fuzz_init(const char* const* expected);
// Aborts unless the board is consistent, every legal move formats to text
// that parses back to itself, and make + unmake of each restores the board.
void fuzz_check_board(Board& b);
// Copies fuzz bytes into a zero-terminated text of at most `cap` characters.
void fuzz_text(const uint8_t* data, size_t size, size_t cap, char* out);
