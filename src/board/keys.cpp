// STUB: replaced by the board module.
#include "board/keys.h"
const uint64_t key_random[781] = {
#include "key_random_table.inc"
};
uint64_t castle_key[16];
void keys_init() {}
