// Helpers of the driver, reporting and protocol tests: board tables for the
// test process, capture of the engine's standard output in-process, and a
// legality check of printed moves against the engine's own move generator.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "support/legal_moves.h"

// Builds the static board tables once for this test process.
void driver_tables_init();
// Start-up and the one-time set-up of the engine in this process (options at
// their defaults, tables, helper threads parked), once.
void driver_engine_init();

// Redirects file descriptor 1 into a temporary file until capture_end, which
// returns the captured lines.
void capture_begin();
std::vector<std::string> capture_end();

std::vector<std::string> split_words(const std::string& line);
bool starts_with(const std::string& s, const std::string& prefix);
// The moves after "pv" of an info line (empty when there is none).
std::vector<std::string> pv_words(const std::string& line);
// The integer after `key` in an info line; false when the key is absent.
bool info_field(const std::string& line, const std::string& key, long long& value);

// Plays `moves` from `fen` on `b`; false (with the reason) at the first move
// that is not one of movegen_legal's moves, written as the game writes them
// (with chess960, castling as the king taking its rook).
bool play_legal_moves(Board& b, const std::string& fen, const std::vector<std::string>& moves, std::string& why,
                      bool chess960 = false);
bool moves_are_legal(const std::string& fen, const std::vector<std::string>& moves, std::string& why,
                     bool chess960 = false);
