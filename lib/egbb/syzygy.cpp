// The Syzygy tables through libfathom: win/draw/loss with the 50-move rule
// in view, and the distances to zeroing that rank the root moves.
#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include <tbprobe.h>

#include "egbb_lib.h"

namespace {

// libfathom's list separator, which no folder it is given may contain.
constexpr char FATHOM_SEPARATOR = ':';
// A folder without tables on every system: opening the tables anew from it
// is how libfathom lets go of the old ones (its own teardown cannot be
// followed by another load without crashing, and an empty list changes
// nothing).
constexpr const char* NO_TABLES = "/dev/null";

// Debian builds libfathom without its locks: the first probe of a table maps
// the file, and two threads doing that at once corrupt its entry. Every call
// runs one at a time; answers already given come back from the answer table
// without the lock.
std::mutex fathom_lock;
bool ready = false;

using InitFn = bool (*)(const char* path);

// libfathom's teardown of the old tables reports every successful unmap as
// an error on standard error (its test of munmap's result is the wrong way
// round). Those lines would reach the GUI's log at every reload, so standard
// error is closed meanwhile; a reload runs while nothing else writes.
bool init_quietly(const char* path) {
    static const auto init = reinterpret_cast<InitFn>(own_symbol(reinterpret_cast<void*>(&tb_free), "tb_init"));
    if (init == nullptr) return false;
    const int saved = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    const bool ok = init(path);
    if (saved >= 0 && sink >= 0) dup2(saved, STDERR_FILENO);
    if (sink >= 0) close(sink);
    if (saved >= 0) close(saved);
    return ok;
}

struct Sets {
    uint64_t white, black, kings, queens, rooks, bishops, knights, pawns;
};

Sets sets_of(const TablePosition& pos) {
    Sets s{};
    for (int c = 0; c < 2; c++) {
        uint64_t all = 0;
        for (int i = 0; i < pos.side[c].count; i++) all |= uint64_t{1} << pos.side[c].square[i];
        (c == 0 ? s.white : s.black) = all;
        s.kings |= position_men(pos, c, MAN_KING);
        s.queens |= position_men(pos, c, MAN_QUEEN);
        s.rooks |= position_men(pos, c, MAN_ROOK);
        s.bishops |= position_men(pos, c, MAN_BISHOP);
        s.knights |= position_men(pos, c, MAN_KNIGHT);
        s.pawns |= position_men(pos, c, MAN_PAWN);
    }
    return s;
}

int men_of(const TablePosition& pos) { return pos.side[0].count + pos.side[1].count; }

// The interface's promotion codes (queen 2 .. knight 5) from libfathom's
// (queen 1 .. knight 4).
int promotion_code(unsigned promotes) { return promotes == TB_PROMOTES_NONE ? 0 : static_cast<int>(promotes) + 1; }

}  // namespace

bool syzygy_open(const TableDirs& found) {
    std::string path;
    for (int d = 0; d < found.count; d++) {
        // A folder whose name holds the separator cannot be named to libfathom.
        if (found.syzygy_files[d] == 0 || found.dir[d].find(FATHOM_SEPARATOR) != std::string::npos) continue;
        if (!path.empty()) path += FATHOM_SEPARATOR;
        path += found.dir[d];
    }
    if (path.empty()) return false;
    std::lock_guard<std::mutex> hold(fathom_lock);
    ready = init_quietly(path.c_str()) && TB_LARGEST > 0;
    return ready;
}

// libfathom's tables are the process's, whichever copy of this library
// opened them: a reload from another folder loads another copy, which must
// let go of the tables the first one left open.
void syzygy_close() {
    std::lock_guard<std::mutex> hold(fathom_lock);
    ready = false;
    if (TB_LARGEST > 0) init_quietly(NO_TABLES);
}

bool syzygy_wdl(const TablePosition& pos, int& wdl) {
    if (!ready || men_of(pos) > static_cast<int>(TB_LARGEST)) return false;
    const Sets s = sets_of(pos);
    unsigned result;
    {
        std::lock_guard<std::mutex> hold(fathom_lock);
        result = tb_probe_wdl(s.white, s.black, s.kings, s.queens, s.rooks, s.bishops, s.knights, s.pawns, 0, 0, 0,
                              pos.player == 0);
    }
    if (result == TB_RESULT_FAILED) return false;
    wdl = static_cast<int>(result);
    return true;
}

bool syzygy_root(const TablePosition& pos, int en_passant, int fifty, bool strict, RootMoves& out) {
    if (!ready || men_of(pos) > static_cast<int>(TB_LARGEST)) return false;
    const Sets s = sets_of(pos);
    static TbRootMoves ranked;  // some 100 KB, kept off the host thread's stack
    std::lock_guard<std::mutex> hold(fathom_lock);
    const unsigned ep = static_cast<unsigned>(en_passant);
    const unsigned rule50 = static_cast<unsigned>(fifty);
    // Ranked by the distances to zeroing; without those files, by win/draw/
    // loss alone, which keeps the result but cannot see the 50-move limit.
    int ok = tb_probe_root_dtz(s.white, s.black, s.kings, s.queens, s.rooks, s.bishops, s.knights, s.pawns, rule50, 0,
                               ep, pos.player == 0, strict, true, &ranked);
    if (!ok)
        ok = tb_probe_root_wdl(s.white, s.black, s.kings, s.queens, s.rooks, s.bishops, s.knights, s.pawns, rule50, 0,
                               ep, pos.player == 0, true, &ranked);
    if (!ok || ranked.size == 0) return false;
    out.count = 0;
    for (unsigned i = 0; i < ranked.size && out.count < 256; i++) {
        const TbMove m = ranked.moves[i].move;
        out.move[out.count] = static_cast<int>(TB_MOVE_FROM(m)) | static_cast<int>(TB_MOVE_TO(m)) << 6 |
                              promotion_code(TB_MOVE_PROMOTES(m)) << 12;
        out.rank[out.count] = ranked.moves[i].tbRank;
        out.count++;
    }
    return true;
}
