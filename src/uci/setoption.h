// The "uci" announcement of the options and the setoption command.
#pragma once

void uci_print_options();
void uci_setoption(char* line);
