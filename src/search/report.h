// Everything the search tells the GUI.
#pragma once

#include "board/types.h"
#include "search/search.h"

struct ReportSlot {
    int mate;
    int depth;
    int seldepth;
    int value;
    char pv_text[512];
    Move move, ponder;  // the line's first two moves, for a bestmove taken from the display
};

// One per line of a multi-PV display.
extern ReportSlot report_slots[MAX_PV_LINES];

// Also forgets a move to play instead.
void report_clear_slots();
// The bestmove of this search is `move` (with `ponder`, or MOVE_NONE), not
// the search's best line: a limited strength's choice among its lines.
void report_play_instead(Move move, Move ponder);
void report_pv(SearchThread& th);
void report_currmove(SearchThread& th);
void report_periodic(SearchThread& th);
// The line after each iteration of thread 0.
void report_iteration(int depth);
void report_best_move();
// Nodes of the whole search so far, the sum over the threads: the one node
// figure of every info line, so it never goes down within a search.
uint64_t report_nodes_total();
int report_mate_distance(int value);
void pv_write_text(const Move* pv, char* text, int size);
