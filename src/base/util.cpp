// Small shared services. Everything that touches the operating system goes
// through the platform layer; the rest is the standard library.
#include "base/util.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr int SEND_BUFFER_SIZE = 4096;
constexpr int FATAL_BUFFER_SIZE = 1024;

// Serialises whole lines of uci_send only. It is not the search's output
// lock: a reporter holding that one while it calls uci_send must not
// deadlock on itself. Made at the first line, which the main thread writes
// before any helper exists.
PlatformLock* send_lock() {
    static PlatformLock* lock = platform_lock_create();
    return lock;
}

}  // namespace

void (*fatal_hook)(const char* message) = nullptr;

void fatal_error(const char* format, ...) {
    char message[FATAL_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (fatal_hook != nullptr) fatal_hook(message);
    std::fputs(message, stderr);
    std::exit(1);
}

void* my_malloc(size_t bytes) {
    // malloc(0) may legally return null; that is no failure here.
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) fatal_error("my_malloc(): malloc(): %s\n", std::strerror(errno));
    return p;
}

void mem_free(void* p) { std::free(p); }

void* my_malloc_large(size_t bytes) {
    void* p = platform_large_alloc(bytes);
    if (p == nullptr) fatal_error("my_malloc(): malloc(): %s\n", std::strerror(errno));
    return p;
}

void mem_free_large(void* p) { platform_large_free(p); }

bool my_file_read_line(FILE* in, char* buffer, int size) {
    if (std::fgets(buffer, size, in) == nullptr) {
        if (std::feof(in)) return false;
        fatal_error("my_file_read_line(): fgets(): %s\n", std::strerror(errno));
    }
    // The line end is a line feed, or the end of input for a last line
    // without one. One carriage return before it belongs to the line end as
    // in text mode: GUIs and adapters on Windows write CR-LF through pipes.
    // A line cut at the buffer size has not ended and keeps its last byte.
    char* end = std::strchr(buffer, '\n');
    bool ended = end != nullptr || std::feof(in);
    if (end == nullptr) end = buffer + std::strlen(buffer);
    *end = '\0';
    if (ended && end > buffer && end[-1] == '\r') end[-1] = '\0';
    return true;
}

void uci_send(const char* format, ...) {
    // One byte beyond the 4096-character line buffer holds the line feed, so
    // a line cut at 4095 characters still ends its line.
    char line[SEND_BUFFER_SIZE + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, SEND_BUFFER_SIZE, format, args);
    va_end(args);
    if (n < 0) n = 0;
    if (n > SEND_BUFFER_SIZE - 1) n = SEND_BUFFER_SIZE - 1;
    line[n] = '\n';
    platform_lock_enter(send_lock());
    platform_write_stdout(line, static_cast<size_t>(n) + 1);
    platform_lock_leave(send_lock());
}

void random_seed(unsigned seed) { std::srand(seed); }

// The book's weighted choice expects draws of 0..32767; this library's
// rand() is wider, so only its low 15 bits are used.
int random_draw() { return std::rand() & 32767; }
