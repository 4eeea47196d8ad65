// STUB: replaced by the move-generation module.
#include "board/perft.h"
void perft_command(const char*) {}
