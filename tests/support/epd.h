// The perft suite: positions with exact leaf counts per depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EpdPosition {
    std::string fen;
    std::vector<uint64_t> counts;  // counts[d - 1] = leaves at depth d
};

std::vector<EpdPosition> epd_load_perft();
