// Opening book: a file of 16-byte big-endian records sorted by position key,
// read record by record from the open file and never held in memory.
#pragma once

#include <cstdint>

#include "board/board.h"

// One record as stored; the key is the board's position key.
struct BookEntry {
    uint64_t key;
    uint16_t move;    // to-index bits 0-5, from-index bits 6-11; 12-15 must be 0
    uint16_t weight;  // relative frequency of the move; 0 = never
    uint16_t spare1;
    uint16_t spare2;
};

constexpr int BOOK_RECORD_SIZE = 16;

void book_reset();
void book_open(const char* name);
void book_close();
// Closes any open book, then opens `file` when `own_book` is set.
void book_reload(bool own_book, const char* file);
bool book_is_open();
int64_t book_record_count();
// A legal move of the board chosen from the book by weight, or MOVE_NONE.
Move book_pick_move(Board& b);
// Index of the first record with the key, or the record count when none.
int64_t book_find_first(uint64_t key);
BookEntry read_entry(int64_t n);
uint64_t read_integer(int size);
// The legal move of the board that record move `record` stands for, or MOVE_NONE.
Move book_match_move(Board& b, int record);
