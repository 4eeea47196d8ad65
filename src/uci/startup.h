// Start-up and the one-time set-up.
#pragma once

// Start-up steps up to the main loop for a build of `threads` search
// threads; returns instead of entering it.
void uci_startup(int threads);
// Deferred until a command needs the tables; a second call returns at once.
void uci_init_once();
