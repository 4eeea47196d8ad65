// The main loop and the command interpreter.
#pragma once

constexpr int UCI_LINE_SIZE = 65536;

[[noreturn]] void uci_main_loop();
void uci_dispatch_line();
void uci_execute(char* line);
void uci_poll_input();
bool stdin_has_input();
