// Binding to the external five-piece endgame bitbase library, loaded at run
// time from the directory the user names.
#include "bitbase/egbb.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "board/tables.h"
#include "platform/platform.h"

namespace {

// The library's own calling convention: path, cache size in bytes, load flags;
// and a probe with the side, both kings and three (piece, square) pairs.
using EgbbLoadFn = void (*)(char* path, int cache_size, int load_options);
using EgbbProbeFn = int (*)(int player, int w_king, int b_king, int piece1, int square1, int piece2, int square2,
                            int piece3, int square3);

constexpr int NAME_SIZE = 256;
constexpr const char* LIBRARY_FILE = "egbbdll.dll";
constexpr int NO_ANSWER = 99999;
constexpr int PAIRS = 3;

void* library = nullptr;
EgbbProbeFn probe_fn = nullptr;
bool loaded = false;

void unload() {
    probe_fn = nullptr;
    platform_library_close(library);
    library = nullptr;
}

// The library's piece numbering: kings are 1 and 7 and travel separately.
int library_piece_code(Piece p) {
    switch (p) {
        case WHITE_QUEEN: return 2;
        case WHITE_ROOK: return 3;
        case WHITE_BISHOP: return 4;
        case WHITE_KNIGHT: return 5;
        case WHITE_PAWN: return 6;
        case BLACK_QUEEN: return 8;
        case BLACK_ROOK: return 9;
        case BLACK_BISHOP: return 10;
        case BLACK_KNIGHT: return 11;
        case BLACK_PAWN: return 12;
        default: return 0;
    }
}

// Appends the men of one list (skipping `skip` leading entries, the king) to
// the pairs; false when they do not fit.
bool add_men(const Board& b, const int* list, int skip, int* piece, int* square, int& used) {
    for (const int* entry = list + skip; *entry != 0; entry++) {
        if (used == PAIRS) return false;
        piece[used] = library_piece_code(b.square[*entry]);
        square[used] = square_to_index[*entry];
        used++;
    }
    return true;
}

// The whole load; egbb_load records its result.
bool load_library(const char* path, long cache_bytes) {
    // A reload never keeps the old library, also when the new one fails.
    unload();
    // GUIs' folder pickers give the folder without its final separator; the
    // file name and the library's own files go below it all the same. An
    // empty path stays empty: the bare file name.
    char name[NAME_SIZE];
    size_t path_length = std::strlen(path);
    const bool separated = path_length == 0 || path[path_length - 1] == '/' || path[path_length - 1] == '\\';
    const size_t dir_length = path_length + (separated ? 0 : 1);
    // A directory too long for the name buffer cannot be loaded; it must not
    // be written past the buffer.
    if (dir_length + std::strlen(LIBRARY_FILE) >= sizeof name) return false;
    std::memcpy(name, path, path_length);
    if (!separated) name[path_length] = '/';
    std::memcpy(name + dir_length, LIBRARY_FILE, std::strlen(LIBRARY_FILE) + 1);

    library = platform_library_open(name);
    if (library == nullptr) return false;
    auto load_fn = reinterpret_cast<EgbbLoadFn>(platform_library_symbol(library, "load_egbb_5men"));
    probe_fn = reinterpret_cast<EgbbProbeFn>(platform_library_symbol(library, "probe_egbb_5men"));
    // Half a binding is no binding: without its loader the probe has no
    // tables, without the probe the loader is of no use.
    if (load_fn == nullptr || probe_fn == nullptr) {
        unload();
        return false;
    }
    // The library takes an int; an unchecked huge option must not wrap into
    // a negative size.
    int cache = cache_bytes > INT_MAX ? INT_MAX : cache_bytes < 0 ? 0 : static_cast<int>(cache_bytes);
    // The directory as the library expects it, with its separator.
    name[dir_length] = '\0';
    load_fn(name, cache, 1);
    return true;
}

}  // namespace

const bool& egbb_loaded = loaded;

bool egbb_load(const char* path, long cache_bytes) {
    loaded = load_library(path, cache_bytes);
    return loaded;
}

// Plain formatted output, not a protocol line: the start-up message stands
// between the banner and the first reply, and a failed setoption reload
// says the same.
void egbb_reload(const char* path, long cache_bytes) {
    if (!egbb_load(path, cache_bytes)) std::printf("EgbbProbe not Loaded!\n");
}

bool egbb_probe(const Board& b, int& score) {
    if (probe_fn == nullptr) return false;
    // The library's answer is for the position without an en-passant right.
    // The board keeps that right only where a pawn stands ready to take, and
    // the capture may be the one move that changes the result (a pawn
    // ending's only saving or winning move), so such a node gets no answer;
    // its children, a ply later, are probed as usual.
    if (b.en_passant_square != 0) return false;
    int piece[PAIRS] = {0, 0, 0};
    int square[PAIRS] = {0, 0, 0};
    int used = 0;
    // Order: white pieces (list order, king skipped), white pawns, black
    // pieces, black pawns. More than three men besides the kings is outside
    // what the library answers.
    if (!add_men(b, b.piece_list[WHITE], 1, piece, square, used) ||
        !add_men(b, b.pawn_list[WHITE], 0, piece, square, used) ||
        !add_men(b, b.piece_list[BLACK], 1, piece, square, used) ||
        !add_men(b, b.pawn_list[BLACK], 0, piece, square, used)) {
        return false;
    }
    int result = probe_fn(b.turn, square_to_index[board_king(b, WHITE)], square_to_index[board_king(b, BLACK)],
                          piece[0], square[0], piece[1], square[1], piece[2], square[2]);
    if (result == NO_ANSWER) return false;
    score = result;
    return true;
}
