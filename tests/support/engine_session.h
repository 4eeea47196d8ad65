// A UCI session with a built engine program for the end-to-end tests: start
// and handshake, timed waits, and the checks every search answer must pass
// (one bestmove, legal moves in every printed line).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/engine_process.h"

struct EngineSession {
    EngineProcess process;
    std::string fen;  // the position the session last set
    int threads = 4;  // N of the program

    ~EngineSession() { engine_stop(process); }

    // Starts the program and runs "uci" and "isready".
    bool start(const std::string& program = "brenk4");
    void send(const std::string& line) { engine_send(process, line); }
    // Sets the position from a FEN (no moves).
    void position(const std::string& position_fen);
    // Reads until a line starting with `prefix`; lines read go to `seen`.
    bool wait_for(const std::string& prefix, std::string& line, double timeout, std::vector<std::string>* seen);
    // Reads lines until "bestmove"; false on timeout. `lines` gets every line, bestmove last.
    bool until_bestmove(std::vector<std::string>& lines, double timeout);
    // Collects whatever arrives within `seconds`.
    std::vector<std::string> collect(double seconds);
    // Seconds one search thread of this build takes for the 10000 nodes
    // between two of its polls, from a short search (which leaves the
    // position unset). Timing checks allow a poll interval or two beyond
    // their limit, and more where the build is slow (see timing.h).
    double poll_seconds();
};

double seconds_since(std::chrono::steady_clock::time_point start);

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix);

// Every pv of an info line and the bestmove (with its ponder move) are legal in `fen`.
void expect_lines_legal(const std::string& fen, const std::vector<std::string>& lines, bool chess960 = false);
