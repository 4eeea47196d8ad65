// The perft suite: positions with exact leaf counts per depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EpdPosition {
    std::string fen;
    std::vector<uint64_t> counts;  // counts[d - 1] = leaves at depth d
};

// A file of data/ in the perft suite's format.
std::vector<EpdPosition> epd_load(const std::string& name);
std::vector<EpdPosition> epd_load_perft();
// Chess960 positions, their castling fields in Shredder-FEN or X-FEN.
std::vector<EpdPosition> epd_load_perft960();
