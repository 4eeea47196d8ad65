// The Gaviota tables through libgaviotatb: exact distances to mate, blind
// to the 50-move rule.
#include <mutex>

#include <gtb-probe.h>

#include "egbb_lib.h"
#include "egbb_score.h"

namespace {

// All of the cache goes to distance-to-mate blocks: the probe asks for the
// distance, never for win/draw/loss alone.
constexpr int WDL_CACHE_PERCENT = 0;

const char** table_paths = nullptr;
bool ready = false;

// The tablebase library's probe answers wrongly, or not at all, when threads
// call it at once (sixteen threads on the 3-man files show it within a few
// thousand probes), so it runs one at a time.
std::mutex probe_lock;

using InitFn = char* (*)(int verbosity, int compression_scheme, const char** paths);

const unsigned char KIND_OF_MAN[MAN_NONE] = {tb_KING, tb_QUEEN, tb_ROOK, tb_BISHOP, tb_KNIGHT, tb_PAWN};

// The tablebase library opens one compression scheme at a time: the one with
// the most files wins. On a tie, the schemes whose decoders work in place come
// first (its LZMA decoders, schemes 3 and 4, allocate on every block they
// read), the faster to decode before the slower.
int chosen_scheme(const TableDirs& found) {
    const int preference[SCHEMES] = {tb_UNCOMPRESSED, tb_CP2, tb_CP1, tb_CP4, tb_CP3};
    int total[SCHEMES] = {0, 0, 0, 0, 0};
    for (int d = 0; d < found.count; d++)
        for (int s = 0; s < SCHEMES; s++) total[s] += found.gaviota_files[d][s];
    int best = preference[0];
    for (int s : preference)
        if (total[s] > total[best]) best = s;
    return total[best] > 0 ? best : -1;
}

}  // namespace

bool gaviota_open(const TableDirs& found, size_t cache_bytes) {
    const int scheme = chosen_scheme(found);
    if (scheme < 0) return false;
    table_paths = tbpaths_init();
    for (int d = 0; d < found.count && table_paths != nullptr; d++)
        if (found.gaviota_files[d][scheme] > 0) table_paths = tbpaths_add(table_paths, found.dir[d].c_str());
    if (table_paths == nullptr) return false;
    static const auto init = reinterpret_cast<InitFn>(own_symbol(reinterpret_cast<void*>(&tb_probe_hard), "tb_init"));
    if (init == nullptr) return false;
    init(0, scheme, table_paths);
    tbcache_init(cache_bytes, WDL_CACHE_PERCENT);
    ready = tb_is_initialized() && tb_availability() != 0 && tbcache_is_on();
    return ready;
}

void gaviota_close() {
    ready = false;
    if (tb_is_initialized()) {
        tbcache_done();
        tb_done();
    }
    if (table_paths != nullptr) table_paths = tbpaths_done(table_paths);
}

bool gaviota_score(const TablePosition& pos, int& score) {
    if (!ready) return false;
    unsigned squares[2][MAX_SIDE + 1];
    unsigned char kinds[2][MAX_SIDE + 1];
    for (int c = 0; c < 2; c++) {
        const TableSide& s = pos.side[c];
        for (int i = 0; i < s.count; i++) {
            squares[c][i] = static_cast<unsigned>(s.square[i]);
            kinds[c][i] = KIND_OF_MAN[s.man[i]];
        }
        squares[c][s.count] = tb_NOSQUARE;
        kinds[c][s.count] = tb_NOPIECE;
    }
    unsigned info = tb_UNKNOWN, plies = 0;
    int found;
    {
        std::lock_guard<std::mutex> hold(probe_lock);
        // No en-passant square and no castling: the engine's interface has
        // neither (the binding does not ask where either exists).
        found = tb_probe_hard(pos.player == 0 ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE, tb_NOSQUARE, tb_NOCASTLE,
                              squares[0], squares[1], kinds[0], kinds[1], &info, &plies);
    }
    if (!found) return false;
    if (info == tb_DRAW) {
        score = 0;
        return true;
    }
    if (info != tb_WMATE && info != tb_BMATE) return false;
    const int winner = info == tb_WMATE ? 0 : 1;
    const int win = egbb_win_score(static_cast<int>(plies));
    score = winner == pos.player ? win : -win;
    return true;
}
