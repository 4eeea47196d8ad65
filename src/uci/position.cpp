// STUB: replaced by the board module.
#include "uci/position.h"
void uci_position(char*) {}
