// Child-process driver for end-to-end tests. The engine runs with its three
// standard streams on pipes; the test side never blocks without a deadline:
// every wait is a poll(2) with the time left, and while we wait for one stream
// we keep draining the others, so an engine that writes a lot while we are
// still feeding it cannot deadlock the pair.
#include "support/engine_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double monotonic_now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A write to an engine that has already exited must fail with EPIPE, not kill
// the test program.
void ignore_sigpipe_once() {
    static bool done = false;
    if (!done) {
        signal(SIGPIPE, SIG_IGN);
        done = true;
    }
}

void close_fd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Reads what is available on fd into `into`; closes fd at end of stream.
void read_available(int& fd, std::string& into) {
    char chunk[65536];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
        into.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        close_fd(fd);
    }
}

// A Windows program's standard error is text-mode output as well; its
// messages are compared with plain line feeds.
void err_line_ends(EngineProcess& e) {
    for (size_t cr; (cr = e.err_text.find("\r\n")) != std::string::npos;) e.err_text.erase(cr, 1);
}

// One poll over stdout and stderr (and, when `want_write`, the engine's
// stdin). Pulls readable data into the buffers. Returns true when stdin is
// writable.
bool pump(EngineProcess& e, double timeout_seconds, bool want_write) {
    pollfd fds[3];
    int count = 0;
    int out_slot = -1, err_slot = -1, in_slot = -1;
    if (e.out_fd >= 0) {
        out_slot = count;
        fds[count++] = {e.out_fd, POLLIN, 0};
    }
    if (e.err_fd >= 0) {
        err_slot = count;
        fds[count++] = {e.err_fd, POLLIN, 0};
    }
    if (want_write && e.in_fd >= 0) {
        in_slot = count;
        fds[count++] = {e.in_fd, POLLOUT, 0};
    }
    int ms = timeout_seconds <= 0 ? 0 : static_cast<int>(timeout_seconds * 1000.0) + 1;
    if (count == 0) return false;
    int ready = poll(fds, static_cast<nfds_t>(count), ms);
    if (ready <= 0) return false;
    if (out_slot >= 0 && fds[out_slot].revents != 0) read_available(e.out_fd, e.out_buffer);
    if (err_slot >= 0 && fds[err_slot].revents != 0) {
        read_available(e.err_fd, e.err_text);
        if (e.windows) err_line_ends(e);
    }
    return in_slot >= 0 && fds[in_slot].revents != 0;
}

bool take_line(EngineProcess& e, std::string& line) {
    size_t lf = e.out_buffer.find('\n');
    if (lf == std::string::npos) return false;
    line = e.out_buffer.substr(0, lf);
    e.out_buffer.erase(0, lf + 1);
    if (e.windows) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            e.lines_without_cr++;
    }
    e.transcript.push_back(line);
    return true;
}

// A variable of the environment, or `fallback` where it is unset or empty.
std::string env_or(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string engine_windows_dir() {
    const char* dir = std::getenv("BRENK_WINDOWS_PROGRAMS");
    return dir != nullptr ? dir : "";
}

std::string engine_program_path(const std::string& name) {
    const std::string windows_dir = engine_windows_dir();
    if (!windows_dir.empty()) return windows_dir + "/" + name + ".exe";
    return std::string(BRENK_BIN_DIR) + "/" + name;
}

bool engine_start(EngineProcess& e, const std::string& program, const std::string& working_dir) {
    ignore_sigpipe_once();
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) != 0) return false;
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        return false;
    }
    if (pipe2(err_pipe, O_CLOEXEC) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        return false;
    }
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are allowed.
    std::string path = program;
    // A Windows program runs through Wine and the pipe relay beside it, which
    // hands it Windows pipes (see pipe_relay.cpp); Wine's drive Z: is the
    // Linux root. The Windows tests name the Wine and its prefix
    // (BRENK_WINE, BRENK_WINEPREFIX): wine64 with a prefix of its own for the
    // 64-bit programs where this machine refuses 32-bit code, since plain
    // "wine" starts the 32-bit loader first wherever that is installed.
    const std::string named_wine = env_or("BRENK_WINE", "");
    std::string wine = named_wine.empty() ? "wine" : named_wine;
    std::string prefix = env_or("BRENK_WINEPREFIX", BRENK_BIN_DIR "/wineprefix");
    std::string relay = program.substr(0, program.find_last_of('/') + 1) + "pipe_relay.exe";
    std::string windows_path = "Z:" + program;
    bool windows = ends_with(program, ".exe");
    char* native_argv[] = {path.data(), nullptr};
    char* wine_argv[] = {wine.data(), relay.data(), windows_path.data(), nullptr};
    char** argv = windows ? wine_argv : native_argv;
    // Wine's prefix is made in the build folder by the Windows tests'
    // set-up (tests/CMakeLists.txt); its debug output and its offers to
    // install .NET and a browser engine stay off.
    if (windows) {
        // A loader named, not the wrapper found on PATH, starts the
        // processes of its programs too, as Debian's wrapper arranges.
        if (!named_wine.empty()) setenv("WINELOADER", wine.c_str(), 1);
        setenv("WINEPREFIX", prefix.c_str(), 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    }
    const char* dir = working_dir.empty() ? nullptr : working_dir.c_str();

    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        if (dir != nullptr && chdir(dir) != 0) _exit(126);
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // Our ends are non-blocking: a blocking write of a long text to a pipe
    // waits until all of it fits, which is exactly the deadlock the polling
    // loop is there to avoid.
    for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    e.pid = pid;
    e.in_fd = in_pipe[1];
    e.out_fd = out_pipe[0];
    e.err_fd = err_pipe[0];
    e.out_buffer.clear();
    e.err_text.clear();
    e.transcript.clear();
    e.windows = windows;
    e.lines_without_cr = 0;
    return true;
}

void engine_send_raw(EngineProcess& e, const std::string& bytes) {
    // A generous deadline: the engine reads its input only between other
    // work, but a healthy one never leaves a pipe full for this long.
    const double deadline = monotonic_now() + 30.0;
    size_t sent = 0;
    while (sent < bytes.size() && e.in_fd >= 0) {
        double left = deadline - monotonic_now();
        if (left <= 0) return;
        if (!pump(e, left, true)) continue;
        ssize_t n = write(e.in_fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;  // EPIPE: the engine has gone; the test sees it on exit
        }
    }
}

void engine_send(EngineProcess& e, const std::string& line) { engine_send_raw(e, line + "\n"); }

bool engine_read_line(EngineProcess& e, std::string& line, double timeout_seconds) {
    const double deadline = monotonic_now() + timeout_seconds;
    for (;;) {
        if (take_line(e, line)) return true;
        if (e.out_fd < 0) {
            // End of output: a last line without its line feed still counts.
            if (e.out_buffer.empty()) return false;
            line = e.out_buffer;
            e.out_buffer.clear();
            e.transcript.push_back(line);
            return true;
        }
        double left = deadline - monotonic_now();
        if (left <= 0) return false;
        pump(e, left, false);
    }
}

bool engine_wait_for(EngineProcess& e, const std::string& prefix, std::string& line, double timeout_seconds,
                     std::vector<std::string>* seen) {
    const double deadline = monotonic_now() + timeout_seconds;
    std::string got;
    for (;;) {
        double left = deadline - monotonic_now();
        if (left < 0) left = 0;
        if (!engine_read_line(e, got, left)) return false;
        if (seen != nullptr) seen->push_back(got);
        if (got.compare(0, prefix.size(), prefix) == 0) {
            line = got;
            return true;
        }
    }
}

std::vector<std::string> engine_sync(EngineProcess& e, double timeout_seconds, bool* answered) {
    std::vector<std::string> seen;
    std::string line;
    engine_send(e, "isready");
    const bool ready = engine_wait_for(e, "readyok", line, timeout_seconds, &seen);
    if (ready) seen.pop_back();
    if (answered != nullptr) *answered = ready;
    return seen;
}

void engine_close_input(EngineProcess& e) { close_fd(e.in_fd); }

int engine_wait_exit(EngineProcess& e, double timeout_seconds) {
    if (e.pid <= 0) return -1;
    const double deadline = monotonic_now() + timeout_seconds;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(e.pid, &status, WNOHANG);
        if (r == e.pid) {
            e.pid = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return -1;
        }
        if (r < 0 && errno != EINTR) {
            e.pid = -1;
            return -1;
        }
        double left = deadline - monotonic_now();
        if (left <= 0) {
            kill(e.pid, SIGKILL);
            waitpid(e.pid, &status, 0);
            e.pid = -1;
            return -1;
        }
        // Keep its output flowing so that a child blocked on a full pipe can
        // still reach its exit; the bytes stay available to engine_read_line.
        if (e.out_fd >= 0 || e.err_fd >= 0) {
            pump(e, left < 0.01 ? left : 0.01, false);
        } else {
            timespec pause = {0, 2000000};
            nanosleep(&pause, nullptr);
        }
    }
}

void engine_drain(EngineProcess& e, double timeout_seconds) {
    const double deadline = monotonic_now() + timeout_seconds;
    while (e.out_fd >= 0 || e.err_fd >= 0) {
        double left = deadline - monotonic_now();
        if (left <= 0) return;
        pump(e, left, false);
    }
}

void engine_stop(EngineProcess& e) {
    if (e.pid > 0) {
        kill(e.pid, SIGKILL);
        int status = 0;
        waitpid(e.pid, &status, 0);
        e.pid = -1;
    }
    close_fd(e.in_fd);
    close_fd(e.out_fd);
    close_fd(e.err_fd);
}
