// Shared by the book tests: book files written record by record in the file
// format, positions played out on the engine's own board, and a UCI session
// with a built program running in a directory of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/engine_process.h"

// The start position's key as book files of this format carry it.
constexpr uint64_t BOOK_START_KEY = 0x463B96181691FC9CULL;

struct Record {
    uint64_t key;
    uint16_t move;
    uint16_t weight;
};

// From/to bits of a record move given as "e2e4"; `high` sets bits 12-15.
uint16_t record_move(const std::string& uci, int high = 0);
// The records in the order given (big-endian, spare fields 0), then `tail`.
void write_book(const std::string& path, const std::vector<Record>& records, const std::string& tail = "");
void write_bytes(const std::string& path, const std::string& bytes);

struct TempDir {
    std::filesystem::path dir;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

// A board in a static slot (boards are large): the FEN, then the moves.
Board& book_test_board(const std::string& fen, const std::vector<std::string>& moves = {});
// Whether `uci` is a legal move of the board.
bool book_test_legal(Board& b, const std::string& uci);

struct BookSession {
    TempDir sandbox;
    EngineProcess e;
    ~BookSession();
    // Starts the program in the sandbox and waits for "uciok" and "readyok".
    bool start(const std::string& program = "brenk2");
    void send(const std::string& line);
    // Sends the go line; every line up to and including the bestmove, or
    // nothing on timeout.
    std::vector<std::string> go(const std::string& go_line = "go wtime 3000 btime 3000", double timeout = 60.0);
    void sync();  // "isready" .. "readyok"
    // Whether the process holds `path` open (its file descriptors in /proc).
    bool holds_open(const std::string& path) const;
};

std::string bestmove_of(const std::vector<std::string>& lines);
// The reply is a book move's: the one line of depth 1 and score cp 1 with the
// move alone as pv, no search line, no node searched by any thread, and that
// move as bestmove without a ponder move. Returns the move, or "" otherwise.
std::string book_reply_move(const std::vector<std::string>& lines);
// The reply comes from a real search: an iteration line and nodes searched.
bool searched(const std::vector<std::string>& lines);
