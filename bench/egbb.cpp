// Speed of the bitbase library on the installed 3-man Gaviota tables and on
// the repository's Syzygy tables: probes per second over random positions
// (3-man for Gaviota, 5-man KNNvKP for Syzygy), from one thread and from
// sixteen at once, first with empty caches (every probe reaches the
// tablebase probe, one thread at a time) and then with the answers kept; and
// the node rate of king-and-pawn and king-and-rook searches with and without
// the library, and of a KNNvKP search with and without the Syzygy tables.
//
//   bench_egbb [program=brenk2] [search_ms=3000] [scheme=4] [positions=200000]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/timer.h"
#include "bitbase/egbb.h"
#include "board/keys.h"
#include "board/tables.h"
#include "egbblib/reference.h"
#include "platform/platform.h"
#include "support/engine_process.h"

namespace fs = std::filesystem;

namespace {

int POSITIONS = 200000;
constexpr int THREADS = 16;
constexpr long CACHE_BYTES = 16L << 20;

using ProbeFn = int (*)(int player, int w_king, int b_king, int piece1, int square1, int piece2, int square2,
                        int piece3, int square3);

// The nine integers of a 3-man probe, as the binding builds them.
struct Probe {
    int side, white_king, black_king, piece, square;
    int piece2 = 0, square2 = 0, piece3 = 0, square3 = 0;
};

int library_code(Piece p) {
    const Piece pieces[] = {WHITE_QUEEN, WHITE_ROOK, WHITE_BISHOP, WHITE_KNIGHT, WHITE_PAWN,
                            BLACK_QUEEN, BLACK_ROOK, BLACK_BISHOP, BLACK_KNIGHT, BLACK_PAWN};
    for (int i = 0; i < 10; i++)
        if (pieces[i] == p) return i < 5 ? 2 + i : 3 + i;
    return 0;
}

std::vector<Probe> random_probes(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Probe> out;
    out.reserve(POSITIONS);
    Board b;
    while (static_cast<int>(out.size()) < POSITIONS) {
        const RefPosition p = ref_random_position(rng);
        ref_board(b, p.man, p.index, p.black_holds);
        Square sq = 0;
        for (int colour = WHITE; colour <= BLACK && sq == 0; colour++)
            sq = b.piece_count[colour] > 1 ? b.piece_list[colour][1] : b.pawn_list[colour][0];
        out.push_back({b.turn, square_to_index[board_king(b, WHITE)], square_to_index[board_king(b, BLACK)],
                       library_code(b.square[sq]), square_to_index[sq]});
    }
    return out;
}

// Probes every position once, starting at `offset`; returns the answers given.
long probe_all(ProbeFn probe, const std::vector<Probe>& probes, size_t offset) {
    long answered = 0;
    for (size_t k = 0; k < probes.size(); k++) {
        const Probe& p = probes[(k + offset) % probes.size()];
        answered += probe(p.side, p.white_king, p.black_king, p.piece, p.square, p.piece2, p.square2, p.piece3,
                          p.square3) != 99999;
    }
    return answered;
}

// Probes per second of `threads` threads, each probing every position once.
double probe_rate(ProbeFn probe, const std::vector<Probe>& probes, int threads) {
    std::vector<long> answered(threads, 0);
    std::vector<std::thread> pool;
    const double start = now_real();
    for (int t = 0; t < threads; t++)
        pool.emplace_back([&, t] { answered[t] = probe_all(probe, probes, t * (probes.size() / threads)); });
    for (std::thread& th : pool) th.join();
    const double seconds = now_real() - start;
    long total = 0;
    for (long a : answered) total += a;
    const long asked = static_cast<long>(probes.size()) * threads;
    if (total != asked) std::printf("  (%ld probes unanswered)\n", asked - total);
    return static_cast<double>(asked) / seconds;
}

// Random KNNvKP positions (White's knights, Black's pawn) that the library
// answers, found through a probe of each; the caller reloads afterwards, so
// that the timed rounds start with empty caches.
std::vector<Probe> random_knnvkp_probes(ProbeFn probe, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Probe> out;
    out.reserve(POSITIONS);
    while (static_cast<int>(out.size()) < POSITIONS) {
        int sq[5];
        for (int i = 0; i < 5; i++) {
            bool taken;
            do {
                sq[i] = static_cast<int>(rng() % 64);
                taken = false;
                for (int j = 0; j < i; j++) taken = taken || sq[j] == sq[i];
            } while (taken);
        }
        Probe p{static_cast<int>(rng() % 2), sq[0], sq[1], 5, sq[2]};
        p.piece2 = 5;
        p.square2 = sq[3];
        p.piece3 = 12;
        p.square3 = sq[4];
        if (probe(p.side, p.white_king, p.black_king, p.piece, p.square, p.piece2, p.square2, p.piece3, p.square3) !=
            99999)
            out.push_back(p);
    }
    return out;
}

bool reload(const std::string& dir, const std::string& syzygy_path = "") {
    return egbb_load(dir.c_str(), CACHE_BYTES, syzygy_path.c_str());
}

// probes per second of `threads` threads with empty caches, then with the
// answers kept, after a fresh load of `dir`.
void probe_rates(const std::string& dir, const std::string& syzygy_path, const std::vector<Probe>& probes) {
    for (int threads : {1, THREADS}) {
        if (!reload(dir, syzygy_path)) {
            std::fprintf(stderr, "the library does not load from %s\n", dir.c_str());
            std::exit(1);
        }
        // The instance the binding loaded, for calls with the nine integers.
        void* handle = platform_library_open((dir + "egbbdll.dll").c_str());
        auto probe = reinterpret_cast<ProbeFn>(platform_library_symbol(handle, "probe_egbb_5men"));
        const double cold = probe_rate(probe, probes, threads);
        const double warm = probe_rate(probe, probes, threads);
        platform_library_close(handle);
        std::printf("%2d thread%s: %10.0f probes/s with empty caches, %10.0f probes/s with the answers kept\n",
                    threads, threads == 1 ? " " : "s", cold, warm);
    }
}

struct SearchFigures {
    long long nodes = 0, ms = 0;
    long long nps() const { return ms > 0 ? nodes * 1000 / ms : -1; }
};

// Nodes and time of one search, from its final statistics line (a search
// that the tables settle may reach the last depth long before the time).
SearchFigures search_figures(const std::string& program, const std::string& bitbases, const std::string& fen,
                             int ms, const std::string& syzygy_path = "") {
    EngineProcess e;
    if (!engine_start(e, program)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    if (!bitbases.empty()) engine_send(e, "setoption name Bitbases Path value " + bitbases);
    if (!syzygy_path.empty()) engine_send(e, "setoption name SyzygyPath value " + syzygy_path);
    engine_send(e, "position fen " + fen);
    engine_send(e, "go movetime " + std::to_string(ms));
    std::string line, last;
    while (engine_read_line(e, line, ms / 1000.0 + 60.0)) {
        if (line.rfind("info time ", 0) == 0) last = line;
        if (line.rfind("bestmove", 0) == 0) break;
    }
    engine_send(e, "quit");
    engine_wait_exit(e, 10.0);
    engine_stop(e);
    SearchFigures f;
    std::sscanf(last.c_str(), "info time %lld nodes %lld", &f.ms, &f.nodes);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = engine_program_path(argc > 1 ? argv[1] : "brenk2");
    const int search_ms = argc > 2 ? std::atoi(argv[2]) : 3000;
    const int scheme = argc > 3 ? std::atoi(argv[3]) : 4;
    if (argc > 4) POSITIONS = std::atoi(argv[4]);
    tables_init();
    keys_init();

    std::string pattern = (fs::temp_directory_path() / "brenk-bench-egbb-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path root = pattern;
    // Each kind of tables in a folder of its own: the library reads its
    // folder's subfolders.
    const fs::path gaviota = root / "gaviota";
    const std::string sub = "gtb" + std::to_string(scheme);
    fs::create_directories(gaviota / sub);
    fs::copy_file(EGBB_LIBRARY, gaviota / "egbbdll.dll");
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(EGBB_TABLES_ROOT) / sub))
        fs::copy_file(e.path(), gaviota / sub / e.path().filename());
    const std::string dir = gaviota.string() + "/";

    const std::vector<Probe> probes = random_probes(2026);
    std::printf("%d random 3-man positions, Gaviota tables of scheme %d, cache %ld MB\n", POSITIONS, scheme,
                CACHE_BYTES >> 20);
    probe_rates(dir, "", probes);

    // The Syzygy files, named as "SyzygyPath" names them, and the library
    // in a folder without tables.
    const fs::path syzygy = root / "syzygy";
    fs::create_directories(syzygy);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(SYZYGY_TABLES))
        if (e.is_regular_file() && e.path().extension().string().rfind(".rtb", 0) == 0)
            fs::copy_file(e.path(), syzygy / e.path().filename());
    const fs::path bare = root / "bare";
    fs::create_directories(bare);
    fs::copy_file(EGBB_LIBRARY, bare / "egbbdll.dll");
    const std::string bare_dir = bare.string() + "/";
    if (!reload(bare_dir, syzygy.string())) return 1;
    void* handle = platform_library_open((bare_dir + "egbbdll.dll").c_str());
    const std::vector<Probe> knnvkp =
        random_knnvkp_probes(reinterpret_cast<ProbeFn>(platform_library_symbol(handle, "probe_egbb_5men")), 2027);
    platform_library_close(handle);
    std::printf("%d random 5-man KNNvKP positions, Syzygy tables\n", POSITIONS);
    probe_rates(bare_dir, syzygy.string(), knnvkp);
    egbb_load("/nonexistent-brenk-bench/", 0);

    struct Ending {
        const char* name;
        const char* fen;
    };
    const Ending endings[] = {{"KPK", "8/8/8/3k4/8/8/2KP4/8 w - - 0 1"}, {"KRK", "7K/3R4/4k3/8/8/8/8/8 w - - 0 1"}};
    std::printf("%s, go movetime %d:\n", fs::path(program).filename().c_str(), search_ms);
    for (const Ending& end : endings) {
        const SearchFigures with = search_figures(program, dir, end.fen, search_ms);
        const SearchFigures without = search_figures(program, "", end.fen, search_ms);
        std::printf("  %s: %10lld nodes/s with the library (%lld nodes in %lld ms), %10lld without (%lld in %lld)\n",
                    end.name, with.nps(), with.nodes, with.ms, without.nps(), without.nodes, without.ms);
    }
    // A 5-man ending the search cannot settle: every node below the height
    // limit of the probe pays for it.
    const char* const knnvkp_fen = "5k2/K7/p7/N4N2/8/8/8/8 w - - 0 1";
    const SearchFigures with = search_figures(program, "", knnvkp_fen, search_ms, syzygy.string());
    const SearchFigures without = search_figures(program, "", knnvkp_fen, search_ms);
    std::printf("  KNNvKP: %10lld nodes/s with the Syzygy tables (%lld nodes in %lld ms), %10lld without (%lld in %lld)\n",
                with.nps(), with.nodes, with.ms, without.nps(), without.nodes, without.ms);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
