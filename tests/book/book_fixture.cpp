/*
 * Writes book files byte by byte, plays out test lines on an engine board, and runs an engine
 * program over UCI to judge its replies. A test puts a book into the session's sandbox, starts the
 * program there, and hands the lines returned by go to the checks that tell a book reply from a
 * search. A session has to be started before anything is sent to it. book_test_board refills one
 * static board, so each call overwrites the position that earlier references see.
 */
#include "book_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "board/legal.h"
#include "board/move.h"

namespace fs = std::filesystem;

namespace {

constexpr double WAIT = 30.0;

// compare stops at the end of a shorter string, so a line shorter than the prefix simply does not
// match.
bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

void put_big_endian(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int square_index(char file, char rank) { return (rank - '1') * 8 + (file - 'a'); }

}  // namespace

uint16_t record_move(const std::string& uci, int high) {
    // Squares count from a1 = 0, so e2e4 is (12 << 6) | 28 = 796. The text must have at least four
    // characters, as none are checked.
    return static_cast<uint16_t>((high << 12) | (square_index(uci[0], uci[1]) << 6) | square_index(uci[2], uci[3]));
}

void write_bytes(const std::string& path, const std::string& bytes) {
    // Truncating rewrites the same file instead of replacing it, so a reader that already has it
    // open sees the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

void write_book(const std::string& path, const std::vector<Record>& records, const std::string& tail) {
    std::string bytes;
    for (const Record& r : records) {
        put_big_endian(bytes, r.key, 8);
        put_big_endian(bytes, r.move, 2);
        put_big_endian(bytes, r.weight, 2);
        put_big_endian(bytes, 0, 4);
    }
    write_bytes(path, bytes + tail);
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "brenk-book-XXXXXX").string();
    dir = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

Board& book_test_board(const std::string& fen, const std::vector<std::string>& moves) {
    static Board b;
    board_from_fen(b, fen.c_str());
    for (const std::string& m : moves) {
        if (!book_test_legal(b, m)) {
            ADD_FAILURE() << "illegal move " << m << " in the test's own line";
            // The board is returned as far as the line was legal; the test is marked failed but
            // goes on.
            break;
        }
        UndoRecord undo;
        move_make(b, move_parse(m.c_str(), b), undo);
    }
    return b;
}

bool book_test_legal(Board& b, const std::string& uci) {
    MoveList list;
    movegen_legal(list, b);
    for (int i = 0; i < list.count; i++) {
        char text[8];
        move_format(list.moves[i], text, sizeof text);
        if (uci == text) return true;
    }
    return false;
}

// The destructor body runs before the members are destroyed, so engine_stop is called before the
// sandbox directory is removed.
BookSession::~BookSession() { engine_stop(e); }

bool BookSession::start(const std::string& program) {
    if (!engine_start(e, engine_program_path(program), sandbox.dir.string())) return false;
    std::string line;
    send("uci");
    if (!engine_wait_for(e, "uciok", line, WAIT)) return false;
    send("isready");
    return engine_wait_for(e, "readyok", line, WAIT);
}

void BookSession::send(const std::string& line) { engine_send(e, line); }

std::vector<std::string> BookSession::go(const std::string& go_line, double timeout) {
    std::vector<std::string> lines;
    std::string line;
    send(go_line);
    // Lines gathered before a timeout are dropped, and the empty result fails every reply check
    // below.
    if (!engine_wait_for(e, "bestmove", line, timeout, &lines)) return {};
    return lines;
}

void BookSession::sync() {
    std::string line;
    send("isready");
    EXPECT_TRUE(engine_wait_for(e, "readyok", line, WAIT));
}

bool BookSession::holds_open(const std::string& path) const {
    std::error_code ec;
    // The links in /proc hold resolved absolute paths, so the wanted path is resolved the same way
    // before comparing.
    fs::path wanted = fs::weakly_canonical(path, ec);
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(e.pid) + "/fd", ec)) {
        std::error_code link_ec;
        fs::path target = fs::read_symlink(fd.path(), link_ec);
        if (!link_ec && target == wanted) return true;
    }
    return false;
}

std::string bestmove_of(const std::vector<std::string>& lines) {
    if (lines.empty() || !starts_with(lines.back(), "bestmove ")) return "";
    std::string rest = lines.back().substr(9);
    return rest.substr(0, rest.find(' '));
}

std::string book_reply_move(const std::vector<std::string>& lines) {
    const std::string head = "info multipv 1 depth 1 seldepth 0 score cp 1 time 0 nodes 0 pv ";
    if (lines.empty() || !starts_with(lines.front(), head)) return "";
    std::string move = lines.front().substr(head.size());
    if (move.empty() || move.find(' ') != std::string::npos) return "";
    bool idle_helpers = false;
    for (const std::string& l : lines) {
        // The book line starts with "info multipv", so it does not trip this test for search
        // output.
        if (starts_with(l, "info depth") || starts_with(l, "info currmove")) return "";
        if (starts_with(l, "info time 0 nodes 0 ")) idle_helpers = true;
    }
    // Comparing the whole line also rejects a bestmove followed by a ponder move.
    if (!idle_helpers || lines.back() != "bestmove " + move) return "";
    return move;
}

bool searched(const std::vector<std::string>& lines) {
    bool iteration = false;
    for (const std::string& l : lines) {
        if (starts_with(l, "info depth 2 ")) iteration = true;
        // One report of zero nodes is enough to rule out a search, even if an iteration line was
        // seen.
        if (starts_with(l, "info time ") && l.find(" nodes 0 ") != std::string::npos) return false;
    }
    return iteration && !bestmove_of(lines).empty();
}
