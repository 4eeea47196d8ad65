/*
 * Runs a UCI conversation with a child engine and checks what it prints. start must succeed first,
 * since the other session methods talk over the pipes it opens. Searches are read to their
 * bestmove by until_bestmove, and the collected lines can then go to expect_lines_legal, which
 * replays their moves from the given FEN.
 */
#include "support/engine_session.h"

#include "support/driver_support.h"

namespace {

// The one-time set-up that "isready" runs, and the short search that measures
// the poll interval, take seconds in a sanitized brenk16 on two busy cores;
// a wait this long only catches an engine that never answers.
constexpr double WAIT = 60.0;

}  // namespace

bool EngineSession::start(const std::string& program) {
    // The thread count is the number that begins at the first digit of the name, so "brenk16"
    // gives 16; a name without a digit makes substr throw.
    threads = std::stoi(program.substr(program.find_first_of("0123456789")));
    if (!engine_start(process, engine_program_path(program))) return false;
    std::string line;
    send("uci");
    if (!engine_wait_for(process, "uciok", line, WAIT)) return false;
    send("isready");
    return engine_wait_for(process, "readyok", line, WAIT);
}

void EngineSession::position(const std::string& position_fen) {
    fen = position_fen;
    send("position fen " + fen);
}

bool EngineSession::wait_for(const std::string& prefix, std::string& line, double timeout,
                             std::vector<std::string>* seen) {
    return engine_wait_for(process, prefix, line, timeout, seen);
}

bool EngineSession::until_bestmove(std::vector<std::string>& lines, double timeout) {
    std::string line;
    bool ok = engine_wait_for(process, "bestmove", line, timeout, &lines);
    // engine_wait_for has already appended the matching line to lines, so the comparison keeps
    // bestmove from appearing twice.
    if (ok && (lines.empty() || lines.back() != line)) lines.push_back(line);
    return ok;
}

std::vector<std::string> EngineSession::collect(double seconds) {
    std::vector<std::string> lines;
    auto start = std::chrono::steady_clock::now();
    std::string line;
    for (;;) {
        double left = seconds - seconds_since(start);
        if (left <= 0) break;
        if (engine_read_line(process, line, left)) lines.push_back(line);
    }
    return lines;
}

// Falls back to one second when the search gives no answer or no usable figures. Later info lines
// overwrite earlier ones, so the last report counts.
double EngineSession::poll_seconds() {
    position("r1b2rk1/2qnbppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - - 0 12");
    send("go movetime 300");
    std::vector<std::string> lines;
    if (!until_bestmove(lines, WAIT)) return 1.0;
    long long time_ms = 0, nodes = 0;
    for (const std::string& l : lines)
        if (starts_with(l, "info time ")) {
            info_field(l, "time", time_ms);
            info_field(l, "nodes", nodes);
        }
    if (time_ms <= 0 || nodes <= 0) return 1.0;
    // With 1200000 nodes in 300 ms on 4 threads, each thread does 1000000 nodes per second, and
    // 10000 nodes take 0.01 s.
    double per_thread_nps = static_cast<double>(nodes) / threads / (time_ms / 1000.0);
    return 10000.0 / per_thread_nps;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines) n += starts_with(l, prefix) ? 1 : 0;
    return n;
}

void expect_lines_legal(const std::string& fen, const std::vector<std::string>& lines, bool chess960) {
    for (const std::string& l : lines) {
        std::vector<std::string> moves;
        // The spaces around "pv" keep "multipv" from matching.
        if (starts_with(l, "info") && l.find(" pv ") != std::string::npos) {
            moves = pv_words(l);
            EXPECT_FALSE(moves.empty()) << l;
        } else if (starts_with(l, "bestmove")) {
            std::vector<std::string> w = split_words(l);
            // A failed ASSERT returns from this function, so the remaining lines go unchecked; the
            // EXPECT checks let the loop continue.
            ASSERT_GE(w.size(), 2u) << l;
            if (w[1] == "0000") continue;
            moves.push_back(w[1]);
            // The ponder move is the reply to the bestmove, so it is checked in the position after
            // it.
            if (w.size() == 4 && w[2] == "ponder") moves.push_back(w[3]);
            EXPECT_TRUE(w.size() == 2 || w.size() == 4) << l;
        } else {
            continue;
        }
        std::string why;
        EXPECT_TRUE(moves_are_legal(fen, moves, why, chess960)) << why << " in: " << l << "\nfen: " << fen;
    }
}
