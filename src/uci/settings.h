// The one owner of option-derived state: the option table, each row with the
// setting it fills, is here, and nowhere else is an option read.
#pragma once

// The options that enter the go command's limits, filled like the search's
// and the evaluation's settings (search_settings, eval_settings) at every
// recomputation.
struct GoSettings {
    int search_depth;  // "Search Depth": plies, 0 = none
    int search_time;   // "Search Time": seconds, 0 = none
    bool ponder;       // "Ponder": the budget allows for pondering
    int move_overhead; // "Move Overhead": milliseconds of the clock kept back
};

extern GoSettings go_settings;

// Runs at the one-time set-up and after every setoption that stored a value.
void uci_apply_options();
// Stores one option as a setoption sends it, runs the action of its row (the
// hash table, the bitbase library, the book) and recomputes the settings.
void uci_option_set(const char* name, const char* value);
// The table size in MB that "Hash" stands for, by rules of its own: below
// the minimum the default (a setoption keeps the table there is instead),
// above the maximum the maximum.
int uci_hash_megabytes();
// (Re-)allocates the transposition table from "Hash".
void uci_allocate_hash();
// (Re-)loads the bitbase library from "Bitbases Path" and "Bitbases Cache Size".
void uci_load_bitbases();
// Closes the book and opens "BookFile" again when "OwnBook" is on.
void uci_open_book();
// Start-up, before the defaults are loaded: the program has n search threads,
// and "Threads" offers 1..n with n as its default.
void uci_declare_threads(int n);
