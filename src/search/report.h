// Everything the search tells the GUI.
#pragma once

#include "board/types.h"

struct ReportSlot {
    int mate;
    int depth;
    int seldepth;
    int value;
    double time_ms;
    int64_t nodes;
    char pv_text[512];
};

extern ReportSlot report_slots[10];

void report_clear_slots();
void report_pv(int thread);
void report_currmove(int thread);
void report_periodic(int thread);
void report_best_move();
int report_mate_distance(int value);
void pv_write_text(const Move* pv, char* text, int size);
