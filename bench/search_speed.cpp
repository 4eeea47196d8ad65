// Parallel search speed of the four programs over the bench positions:
// total nodes per second at a fixed movetime, and the time each program needs
// to reach a fixed depth, both relative to brenk2. The programs run as child
// processes over UCI, one at a time, so each has the machine to itself.
//
//   bench_search_speed [movetime_ms=1000] [depth=12] [hash_mb=64]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/types.h"
#include "search/bench.h"
#include "support/engine_process.h"

// The engine library wants a thread count; this program searches nothing itself.
namespace {

// Some endgames (king and queen against king) grow very large at fixed depth;
// a time cap keeps one of them from stalling the whole run. A capped
// position counts with the cap as its time and is reported.
constexpr int DEPTH_CAP_MS = 20000;

struct Figures {
    double nodes = 0, seconds = 0;
    std::vector<double> depth_seconds;  // per position
    int capped = 0;
};

long long field(const std::string& line, const std::string& key) {
    size_t p = line.find(" " + key + " ");
    return p == std::string::npos ? -1 : std::atoll(line.c_str() + p + key.size() + 2);
}

// Runs one go; returns the final statistics line (the "info time" line just
// before the bestmove).
std::string search(EngineProcess& e, const std::string& fen, const std::string& go) {
    engine_send(e, "ucinewgame");
    engine_send(e, "position fen " + fen);
    engine_send(e, go);
    std::string line, last_time;
    while (engine_read_line(e, line, 600.0)) {
        if (line.rfind("info time ", 0) == 0) last_time = line;
        if (line.rfind("bestmove", 0) == 0) return last_time;
    }
    std::fprintf(stderr, "no answer to %s\n", go.c_str());
    std::exit(1);
}

Figures measure(const std::string& program, int movetime_ms, int depth, int hash_mb) {
    EngineProcess e;
    if (!engine_start(e, program)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    std::string line;
    engine_send(e, "setoption name Hash value " + std::to_string(hash_mb));
    engine_send(e, "isready");
    engine_wait_for(e, "readyok", line, 60.0);
    Figures f;
    for (int i = 0; i < bench_position_count(); i++) {
        std::string fen = bench_position_fen(i);
        std::string fixed = search(e, fen, "go movetime " + std::to_string(movetime_ms));
        f.nodes += static_cast<double>(field(fixed, "nodes"));
        f.seconds += field(fixed, "time") / 1000.0;
        std::string deep =
            search(e, fen, "go depth " + std::to_string(depth) + " movetime " + std::to_string(DEPTH_CAP_MS));
        long long ms = field(deep, "time");
        if (ms >= DEPTH_CAP_MS) f.capped++;
        f.depth_seconds.push_back(std::max(ms, 1LL) / 1000.0);
    }
    engine_send(e, "quit");
    engine_wait_exit(e, 10.0);
    engine_stop(e);
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int movetime_ms = argc > 1 ? std::atoi(argv[1]) : 1000;
    int depth = argc > 2 ? std::atoi(argv[2]) : 12;
    int hash_mb = argc > 3 ? std::atoi(argv[3]) : 64;
    std::string dir = argv[0];
    dir = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));

    std::printf("%d positions, movetime %d ms, depth %d, hash %d MB\n", bench_position_count(), movetime_ms, depth,
                hash_mb);
    std::printf("%-8s %12s %9s %14s %14s %7s\n", "program", "total nps", "x brenk2", "median depth s", "median speedup",
                "capped");
    Figures base;
    for (int n : {2, 4, 8, 16}) {
        std::string name = "brenk" + std::to_string(n);
        Figures f = measure(dir + "/" + name, movetime_ms, depth, hash_mb);
        if (n == 2) base = f;
        double nps = f.nodes / f.seconds, base_nps = base.nodes / base.seconds;
        // Time-to-depth speed-up per position (brenk2 time / this time), then the median.
        std::vector<double> speedup;
        for (size_t i = 0; i < f.depth_seconds.size(); i++)
            speedup.push_back(base.depth_seconds[i] / f.depth_seconds[i]);
        std::printf("%-8s %12.0f %9.2f %14.3f %14.2f %7d\n", name.c_str(), nps, nps / base_nps,
                    median(f.depth_seconds), median(speedup), f.capped);
        std::fflush(stdout);
    }
    return 0;
}
