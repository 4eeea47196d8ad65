// STUB: replaced by the board module.
#include "board/tables.h"
void tables_init() {}
