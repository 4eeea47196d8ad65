// Per-thread pawn-structure cache. The pawn terms themselves arrive with the
// full evaluation; until then an entry carries only its key and zero scores.
#pragma once

#include "board/board.h"

struct PawnEntry {
    uint32_t lock;
    int16_t opening;
    int16_t endgame;
    uint8_t passed[2];       // file set of each colour's passed pawns
    uint8_t single_file[2];  // the pawns of a colour stand on one file
    uint8_t reserved[4];
};

constexpr int PAWN_TABLE_SIZE = 16384;

void pawn_setup();      // reads "Pawn Structure"
void pawn_allocate();   // one table per search thread
void pawn_lookup(const Board& b, PawnEntry& out, int thread);
