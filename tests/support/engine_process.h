// Drives a built engine program as a child process over pipes, the way a GUI
// does: write UCI lines to its stdin, read its stdout and stderr, collect its
// exit code. Every read has a timeout so a hung engine fails the test instead
// of hanging it.
#pragma once

#include <string>
#include <vector>

struct EngineProcess {
    int pid = -1;
    int in_fd = -1;    // engine's stdin (we write)
    int out_fd = -1;   // engine's stdout (we read)
    int err_fd = -1;   // engine's stderr (we read)
    std::string out_buffer;  // stdout bytes read but not yet returned as lines
    std::string err_text;    // everything read from stderr so far
    std::vector<std::string> transcript;  // every stdout line returned so far
    // A Windows program (a path ending in ".exe", run through wine and the
    // pipe_relay.exe of its directory): its lines end in CR LF. The CR is removed from the lines returned, and
    // lines that lack it are counted.
    bool windows = false;
    int lines_without_cr = 0;
};

// The folder of the cross-built Windows programs under test
// (BRENK_WINDOWS_PROGRAMS), "" when the native programs are.
std::string engine_windows_dir();
// Path of a built program, "brenk2" .. "brenk16", or of any file in the build
// directory. With BRENK_WINDOWS_PROGRAMS=<dir> in the environment, the
// programs under test are the cross-built <dir>/<name>.exe instead.
std::string engine_program_path(const std::string& name);

// Starts the program (a ".exe" through wine); `working_dir` empty keeps the
// test's directory. A ".exe" runs through $BRENK_WINE (default: wine) in the
// prefix $BRENK_WINEPREFIX (default: wineprefix in the build directory).
bool engine_start(EngineProcess& e, const std::string& program, const std::string& working_dir = "");
// Writes one line (a line feed is appended).
void engine_send(EngineProcess& e, const std::string& line);
// Writes raw bytes exactly as given.
void engine_send_raw(EngineProcess& e, const std::string& bytes);
// Next stdout line without its line feed; false on timeout or end of output.
bool engine_read_line(EngineProcess& e, std::string& line, double timeout_seconds);
// Reads lines until one starts with `prefix`; returns it in `line`. All lines
// read meanwhile are appended to `seen` when given.
bool engine_wait_for(EngineProcess& e, const std::string& prefix, std::string& line, double timeout_seconds,
                     std::vector<std::string>* seen = nullptr);
// Sends "isready" and returns every line written before its "readyok";
// `answered` (when given) tells whether "readyok" came within the timeout.
std::vector<std::string> engine_sync(EngineProcess& e, double timeout_seconds, bool* answered = nullptr);
// Closes the engine's stdin (end of input).
void engine_close_input(EngineProcess& e);
// Waits for the process to end; returns its exit code, or -1 on timeout (the
// process is then killed) or on death by a signal.
int engine_wait_exit(EngineProcess& e, double timeout_seconds);
// Reads everything left on stdout and stderr until both close (or timeout).
void engine_drain(EngineProcess& e, double timeout_seconds);
// Kills the process if it still runs and closes all pipes.
void engine_stop(EngineProcess& e);
