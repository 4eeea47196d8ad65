// The one owner of option-derived state: the option table, each row with the
// setting it fills, is here, and nowhere else is an option read.
#pragma once

struct GoSettings;

// Runs at the one-time set-up and after every setoption, whatever it named.
void uci_apply_options();
// The table size in MB that "Hash" stands for, by rules of its own: below
// the minimum the default (a setoption keeps the table there is instead),
// above the maximum the maximum.
int uci_hash_megabytes();
// (Re-)allocates the transposition table from "Hash".
void uci_allocate_hash();
// The options that enter the go command's limits, as of the last recomputation.
GoSettings go_read_settings();
// Start-up, before the defaults are loaded: the program has n search threads,
// and "Threads" offers 1..n with n as its default.
void uci_declare_threads(int n);
