#pragma once

// Reads a "go" command, runs the search and writes or holds the bestmove.
void parse_go(const char* line);
