// STUB: replaced by the transposition-table module.
#include "search/tt.h"
TransTable trans_table;
void tt_init() {}
void tt_allocate() {}
void tt_release() {}
void tt_clear() {}
