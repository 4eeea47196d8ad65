// Standard input polling and whole-line output on file descriptors 0 and 1.
#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "platform/platform.h"

// One poll(2) with a zero timeout: it never blocks and works the same for a
// pipe and a terminal. A closed writer shows up as POLLHUP, and a broken
// descriptor as POLLERR/POLLNVAL; all of them count as "readable" so that the
// following read meets end of input (or its error) and the engine exits
// instead of polling for ever in the middle of a search.
bool platform_stdin_readable() {
    pollfd p = {0, POLLIN, 0};
    int ready = poll(&p, 1, 0);
    if (ready < 0) return errno != EINTR;  // a signal is no input; anything else, let the read tell
    return ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// A descriptor has no text mode here.
void platform_stdin_bytes() {}

// The caller hands over a whole line, so a single write(2) keeps it in one
// piece on a pipe. Partial writes (a full pipe, a signal) are continued from
// where they stopped. Any other write error means the reader has gone; there is
// nobody left to tell.
void platform_write_stdout(const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(1, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the shared descriptor non-blocking: wait for room
            // instead of dropping the rest of the line.
            pollfd p = {1, POLLOUT, 0};
            poll(&p, 1, -1);
        } else if (n < 0 && errno != EINTR) {
            return;
        }
    }
}
