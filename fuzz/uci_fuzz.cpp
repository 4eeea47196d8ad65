// The line interpreter while idle: any sequence of command lines (setoption,
// position with FEN and moves, perft with small depths, eval, the go
// command's parser) runs, and no line ends the process: a bad one is
// reported and rejected, and the game board holds together after all of
// them. Each input starts from the option defaults and the initial
// position, as a freshly started program would.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "base/util.h"
#include "board/board.h"
#include "eval/eval.h"
#include "fuzz_support.h"
#include "search/search.h"
#include "uci/go.h"
#include "uci/options.h"
#include "uci/settings.h"
#include "uci/startup.h"
#include "uci/state.h"
#include "uci/uci.h"

namespace {

const char* const EXPECTED[] = {FATAL_ALLOCATION, nullptr};
// Deeper perft only costs time; larger tables only memory the fuzzer needs.
constexpr long PERFT_DEPTH_CAP = 3;
constexpr int HASH_MB_CAP = 64;

char line[UCI_LINE_SIZE];
bool options_touched = true;

// The first word of a squeezed line is `word`.
bool begins_with(const char* text, const char* word) {
    size_t n = std::strlen(word);
    return std::strncmp(text, word, n) == 0 && (text[n] == '\0' || text[n] == ' ');
}

bool mentions_hash(const char* text) {
    for (const char* p = text; *p != '\0'; p++)
        if (std::tolower(static_cast<unsigned char>(p[0])) == 'h' && std::strncmp(p + 1, "ash", 3) == 0) return true;
    return false;
}

void start_like_new_program() {
    static bool started = false;
    if (!started) {
        started = true;
        // Replies and perft counts would flood the fuzzer's own output.
        int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, 1);
        close(null_fd);
        // Two threads: the helper is created and parked, never woken here.
        uci_startup(2);
        uci_init_once();
    }
    // Rebuilding the option-dependent tables is most of an input's cost, so
    // only after an input that changed an option.
    if (options_touched) {
        options_touched = false;
        if (option_int("Hash") != 16) {
            std::strcpy(line, "setoption name Hash value 16");
            uci_execute(line);
        }
        options_load_defaults();
        uci_apply_options();
    }
    board_from_fen(game_board, START_FEN);
}

// The go command's reading and limits, without the search it would start.
void go_parse_only(const char* text) {
    GoCommand cmd;
    go_read_command(text, game_board, cmd);
    SearchLimits limits{};
    go_set_limits(cmd, go_settings, game_board.turn, limits);
}

// The engine's own eval command (the terms one by one), then the score the
// search would see, which must stay inside its range.
void eval_line(char* text) {
    uci_execute(text);
    int v = eval_position(game_board, -VALUE_MATE, VALUE_MATE, search_threads[0].eval);
    if (v < -VALUE_MATE_BOUND || v > VALUE_MATE_BOUND) fuzz_finding("evaluation outside its range");
}

// Runs one line, or leaves it out when it would start a search or end the
// process. The line is read by its words, as the interpreter reads it.
void run_line(char* text) {
    text_squeeze_spaces(text);
    if (begins_with(text, "go")) return go_parse_only(text);
    if (std::strcmp(text, "eval") == 0) return eval_line(text);
    if (std::strcmp(text, "quit") == 0 || begins_with(text, "bench")) return;
    if (begins_with(text, "perft") && std::strtol(text + 5, nullptr, 10) > PERFT_DEPTH_CAP) return;
    if (begins_with(text, "setoption")) options_touched = true;
    if (begins_with(text, "setoption") && mentions_hash(text)) {
        const char* value = std::strstr(text, "value ");
        if (value != nullptr && std::atoi(value + 6) > HASH_MB_CAP) return;
    }
    uci_execute(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_init(EXPECTED);
    start_like_new_program();
    size_t pos = 0;
    try {
        while (pos < size) {
            // Lines end at a line feed or after UCI_LINE_SIZE - 1 characters,
            // as the engine's reader cuts them.
            size_t n = 0;
            while (pos < size && data[pos] != '\n' && n < UCI_LINE_SIZE - 1) line[n++] = static_cast<char>(data[pos++]);
            if (pos < size && data[pos] == '\n') pos++;
            line[n] = '\0';
            run_line(line);
        }
    } catch (const FatalExit&) {
        return 0;
    }
    fuzz_check_board(game_board);
    return 0;
}
