// Per-thread cache of everything derived from the piece counts alone.
#pragma once

#include "board/board.h"

struct MaterialEntry {
    uint32_t lock;
    uint8_t recog;
    uint8_t flags;
    uint8_t cflags[2];
    uint8_t mul[2];
    uint16_t phase;
    int16_t opening;
    int16_t endgame;
};

constexpr int MATERIAL_TABLE_SIZE = 256;

struct MaterialTable {
    MaterialEntry* entries;
    int size;
    int mask;
};

extern MaterialTable material_tables[MAX_THREADS];

void material_setup();     // reads "Material" and "Brenk Exchange Bonus"
void material_allocate();  // one table per search thread
void material_wipe(int thread);
void material_lookup(const Board& b, MaterialEntry& out, int thread);
void material_compute(const Board& b, MaterialEntry& out);
