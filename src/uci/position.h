#pragma once

// Sets the game board from a "position" command line.
void uci_position(char* line);
