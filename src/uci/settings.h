// The one owner of option-derived state: the settings structs of the modules
// below are filled here, and nowhere else is an option read by name below
// the interpreter.
#pragma once

// Runs at the one-time set-up and after every setoption, whatever it named.
void uci_apply_options();
// (Re-)allocates the transposition table from "Hash".
void uci_allocate_hash();
