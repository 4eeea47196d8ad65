/*
 * Supports in-process tests of the engine with one-time set-up behind static flags, capture of
 * standard output, and parsing and checking of UCI lines. capture_begin and capture_end share the
 * two file-level variables, so they must be called in pairs and cannot be nested. The parsers
 * split a line into words first, and the moves they yield can be replayed by play_legal_moves.
 */
#include "support/driver_support.h"

#include <cstdio>
#include <sstream>

#include <unistd.h>

#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "book/book.h"
#include "eval/eval.h"
#include "uci/options.h"
#include "uci/startup.h"

namespace {
FILE* capture_file = nullptr;
int saved_stdout = -1;
}  // namespace

void driver_tables_init() {
    static bool done = false;
    if (done) return;
    tables_init();
    keys_init();
    eval_tables_init();
    done = true;
}

void driver_engine_init() {
    static bool done = false;
    if (done) return;
    driver_tables_init();
    options_load_defaults();
    book_reset();
    uci_init_once();
    done = true;
}

void capture_begin() {
    capture_file = std::tmpfile();
    // The duplicate must be taken before dup2 replaces descriptor 1, because capture_end has no
    // other way back to the real output.
    saved_stdout = dup(1);
    dup2(fileno(capture_file), 1);
}

std::vector<std::string> capture_end() {
    dup2(saved_stdout, 1);
    close(saved_stdout);
    std::vector<std::string> lines;
    // Writes through descriptor 1 moved the file offset they share with capture_file, so reading
    // has to go back to the start.
    std::rewind(capture_file);
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, capture_file) != nullptr) {
        std::string s(buffer);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        lines.push_back(s);
    }
    std::fclose(capture_file);
    capture_file = nullptr;
    return lines;
}

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::vector<std::string> pv_words(const std::string& line) {
    std::vector<std::string> words = split_words(line), pv;
    for (size_t i = 0; i < words.size(); i++)
        if (words[i] == "pv") {
            pv.assign(words.begin() + static_cast<long>(i) + 1, words.end());
            break;
        }
    return pv;
}

bool info_field(const std::string& line, const std::string& key, long long& value) {
    std::vector<std::string> words = split_words(line);
    // Stopping one word early keeps words[i + 1] in range, so a key that is the last word counts
    // as absent.
    for (size_t i = 0; i + 1 < words.size(); i++)
        if (words[i] == key) {
            value = std::stoll(words[i + 1]);
            return true;
        }
    return false;
}

// Each text is matched by formatting every generated move and comparing strings. On failure b
// stays at the position before the rejected move; on success it holds the position after the last
// one, since the undo records are dropped.
bool play_legal_moves(Board& b, const std::string& fen, const std::vector<std::string>& moves, std::string& why,
                      bool chess960) {
    driver_tables_init();
    board_from_fen(b, fen.c_str(), chess960);
    for (const std::string& text : moves) {
        MoveList list;
        movegen_legal(list, b);
        Move found = MOVE_NONE;
        for (int i = 0; i < list.count; i++) {
            char t[8];
            move_format_for(b, list.moves[i], t, sizeof t);
            if (text == t) found = list.moves[i];
        }
        if (found == MOVE_NONE) {
            why = "illegal move " + text + " in the line";
            return false;
        }
        UndoRecord u;
        move_make(b, found, u);
    }
    return true;
}

bool moves_are_legal(const std::string& fen, const std::vector<std::string>& moves, std::string& why,
                     bool chess960) {
    // One board is shared by all calls and set from fen each time, so calls must not overlap.
    static Board b;
    return play_legal_moves(b, fen, moves, why, chess960);
}
