// STUB: replaced by the search module.
#include "uci/go.h"
void parse_go(const char*) {}
