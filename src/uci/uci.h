// Start-up, the main loop and the command interpreter.
#pragma once

constexpr int UCI_LINE_SIZE = 65536;

// Start-up steps up to the main loop for a build of `threads` search
// threads; returns instead of entering it.
void uci_startup(int threads);
[[noreturn]] void uci_main_loop();
void uci_init_once();
void uci_dispatch_line();
void uci_execute(char* line);
void uci_poll_input();
bool stdin_has_input();
