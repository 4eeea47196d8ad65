// The main loop and the command interpreter. The main thread is also search
// thread 0: a "go" runs the whole search inside its handler, and the search
// calls back into uci_poll_input for the lines that arrive meanwhile, so
// every handler here must know whether a search is under it.
#include "uci/uci.h"

#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "base/util.h"
#include "board/board.h"
#include "platform/platform.h"
#include "search/report.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"
#include "uci/commands.h"
#include "uci/go.h"
#include "uci/position.h"
#include "uci/setoption.h"
#include "uci/startup.h"
#include "uci/state.h"

namespace {

// One line buffer for all nesting levels: the handlers that may run inside a
// search (isready, uci, stop, ponderhit, quit) never look at the outer "go"
// line again, and parse_go has finished reading it before the search starts.
char line_buffer[UCI_LINE_SIZE];

// The line's first word is `word` (the line is squeezed: words are single-spaced).
bool begins_with(const char* line, const char* word) {
    size_t n = std::strlen(word);
    return std::strncmp(line, word, n) == 0 && (line[n] == '\0' || line[n] == ' ');
}

bool idle() { return !uci_state.searching && !uci_state.bestmove_pending; }

void identify() {
    uci_send("id name Brenk");
    uci_send("id author the Brenk team");
    uci_print_options();
    uci_send("uciok");
}

// "quit" and the end of input: immediate, also in the middle of a search, and
// no bestmove is written. Parked helpers are woken to see threads_exit, but
// nobody waits for them: the process ends under the searching ones without
// running any clean-up, since a bitbase library's unload code would free its
// tables under a helper's probe.
[[noreturn]] void quit() {
    threads_exit = true;
    helpers_release();
    platform_exit_now(0);
}

// "stop" and "ponderhit" share their effect once the search has ended by
// itself while its bestmove was held back: the bestmove goes out now.
void release_pending_bestmove() {
    report_best_move();
    uci_state.bestmove_pending = false;
}

void command_stop() {
    if (uci_state.searching) {
        search_stop_threads();
        uci_state.hold_bestmove = false;
    } else if (uci_state.bestmove_pending) {
        release_pending_bestmove();
    }
}

// The search goes on, but its own time and depth limits may end it from now
// on; the limits date from the "go ... ponder" line.
void command_ponderhit() {
    if (uci_state.searching) {
        search_limits.until_stopped = false;
        uci_state.hold_bestmove = false;
    } else if (uci_state.bestmove_pending) {
        release_pending_bestmove();
    }
}

// The tester commands are matched after the protocol's own and only while
// idle, so a GUI line can never reach them by accident in another state.
void execute_extra(char* line) {
    if (!idle()) return;
    if (begins_with(line, "perft")) {
        uci_init_once();
        perft_command(line);
    } else if (begins_with(line, "bench")) {
        uci_init_once();
        bench_command(line);
    } else if (text_equal(line, "eval")) {
        uci_init_once();
        eval_command();
    }
}

}  // namespace

void uci_main_loop() {
    uci_state = UciState{};
    search_reset();
    board_from_fen(game_board, START_FEN);
    for (;;) uci_dispatch_line();
}

void uci_dispatch_line() {
    if (!my_file_read_line(stdin, line_buffer, UCI_LINE_SIZE)) quit();
    uci_execute(line_buffer);
}

// The order of the tests is the protocol's: the first match decides. GUIs
// space their lines as they like, so the words count, not the white space
// between them; command words compare exactly, so any difference of case, or
// a word after a whole-line command, leaves a line unrecognised and ignored.
void uci_execute(char* line) {
    text_squeeze_spaces(line);
    if (begins_with(line, "debug")) return;
    if (begins_with(line, "go")) {
        if (idle()) {
            uci_init_once();
            parse_go(line);
        }
        return;
    }
    if (text_equal(line, "isready")) {
        if (idle()) uci_init_once();
        uci_send("readyok");
        return;
    }
    if (text_equal(line, "ponderhit")) {
        command_ponderhit();
        return;
    }
    if (begins_with(line, "position")) {
        if (idle()) {
            uci_init_once();
            uci_position(line);
        }
        return;
    }
    if (text_equal(line, "quit")) quit();
    if (begins_with(line, "setoption")) {
        if (idle()) uci_setoption(line);
        return;
    }
    if (text_equal(line, "stop")) {
        command_stop();
        return;
    }
    if (text_equal(line, "uci")) {
        identify();
        return;
    }
    if (text_equal(line, "ucinewgame")) {
        // Only the hash table forgets the old game; pawn and material tables
        // hold facts that stay true.
        if (idle() && uci_state.initialised) tt_clear();
        return;
    }
    execute_extra(line);
}

// Runs inside thread 0's search. Reading stops right after a line that set
// thread 0's stop, so the lines behind a "stop" wait for the main loop.
void uci_poll_input() {
    if (search_threads[0].stop) return;
    while (stdin_has_input()) {
        uci_dispatch_line();
        if (search_threads[0].stop) return;
    }
}

// The stream is unbuffered, so it never holds characters of its own and the
// descriptor alone tells; a closed input counts as available so that the
// read that follows meets end of input and ends the process.
bool stdin_has_input() { return platform_stdin_readable(); }
