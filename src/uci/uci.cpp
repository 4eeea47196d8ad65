// STUB: replaced by the foundation module.
#include "uci/uci.h"
#include <cstdlib>
UciState uci_state;
void uci_startup() {}
void uci_main_loop() { std::exit(0); }
