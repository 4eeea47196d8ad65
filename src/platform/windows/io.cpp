// Standard input polling and whole-line output on the standard handles.
#include <cstdio>

#include <fcntl.h>
#include <io.h>

#include "platform/platform.h"
#include "platform/windows/windows_api.h"

namespace {

// Decided at the first poll and kept: whether standard input is a console
// or a pipe does not change while the process runs.
bool input_known = false;
bool input_is_console = false;
HANDLE input = nullptr;

void input_classify() {
    input_known = true;
    input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    input_is_console = GetConsoleMode(input, &mode) != 0;
    if (input_is_console) {
        // Window and mouse events would count as pending input although no
        // read could return a character for them.
        SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT));
        FlushConsoleInputBuffer(input);
    }
}

void write_all(HANDLE out, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        // A failed write means the reader has gone; there is nobody left to tell.
        if (!WriteFile(out, data, size, &written, nullptr) || written == 0) return;
        data += written;
        size -= written;
    }
}

}  // namespace

// The C library's text mode would end input at a Ctrl-Z byte in the middle
// of a session and take the carriage returns that the line reader already
// handles; the programs read what the Linux ones read.
void platform_stdin_bytes() { _setmode(_fileno(stdin), _O_BINARY); }

// Never blocks. A pipe whose peek fails (the writer closed it) counts as
// readable so that the following read meets end of input and the engine
// exits instead of polling for ever in the middle of a search. A file given
// as input fails the peek as well and is always readable, which it is.
bool platform_stdin_readable() {
    if (!input_known) input_classify();
    if (input_is_console) {
        DWORD events = 0;
        GetNumberOfConsoleInputEvents(input, &events);
        return events > 1;
    }
    DWORD waiting = 0;
    if (!PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) return true;
    return waiting > 0;
}

// Lines end in CR LF, as in every text-mode output of this system (the banner
// printed through the C library included). The caller hands over a whole
// line of at most 4096 characters, which goes out in one write.
void platform_write_stdout(const char* data, size_t size) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char chunk[8192];
    DWORD used = 0;
    for (size_t i = 0; i < size; i++) {
        if (used + 2 > sizeof chunk) {
            write_all(out, chunk, used);
            used = 0;
        }
        if (data[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = data[i];
    }
    write_all(out, chunk, used);
}
