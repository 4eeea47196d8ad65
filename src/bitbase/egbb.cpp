// Binding to the external five-piece endgame bitbase library, loaded at run
// time from the directory the user names, or from beside the program when
// only Syzygy folders are named.
#include "bitbase/egbb.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "bitbase/binding.h"
#include "board/tables.h"
#include "platform/platform.h"

namespace {

using EgbbLoadFn = void (*)(char* path, int cache_size, int load_options);

constexpr int NAME_SIZE = 256;
// The folders handed to a library that ranks root moves, one per line (no
// option value holds a line break); folders past this size are left out.
constexpr int FOLDERS_SIZE = 4096;
constexpr char FOLDER_SEPARATOR = '\n';
constexpr const char* LIBRARY_FILE = "egbbdll.dll";
// Below the program's own folder: an installation's P/bin/../lib/brenk/.
constexpr const char* INSTALLED_DIR = "../lib/brenk/";
constexpr const char* NO_FOLDERS = "<empty>";
constexpr int NO_ANSWER = 99999;

void* library = nullptr;
EgbbProbeFn probe_fn = nullptr;
EgbbRootFn root_fn = nullptr;
bool loaded = false;

void unload() {
    probe_fn = nullptr;
    root_fn = nullptr;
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
        if (used == EGBB_PAIRS) return false;
        piece[used] = library_piece_code(b.square[*entry]);
        square[used] = square_to_index[*entry];
        used++;
    }
    return true;
}

// dir + file into `name`, a '/' between them where dir has no final
// separator; false when it does not fit. An empty dir stays empty: the bare
// file name.
bool join(char* name, size_t size, const char* dir, const char* file) {
    const size_t length = std::strlen(dir);
    const bool separated = length == 0 || dir[length - 1] == '/' || dir[length - 1] == '\\';
    const size_t dir_length = length + (separated ? 0 : 1);
    if (dir_length + std::strlen(file) >= size) return false;
    std::memcpy(name, dir, length);
    if (!separated) name[length] = '/';
    std::memcpy(name + dir_length, file, std::strlen(file) + 1);
    return true;
}

bool names_folders(const char* syzygy_path) {
    return syzygy_path != nullptr && *syzygy_path != '\0' && std::strcmp(syzygy_path, NO_FOLDERS) != 0;
}

// The library where an installation puts it: beside the program, or in
// ../lib/brenk/ of the program's folder. Leaves its folder in `dir`.
void* open_beside_program(char* dir, size_t size) {
    char program_dir[NAME_SIZE], name[NAME_SIZE];
    if (!platform_program_dir(program_dir, sizeof program_dir)) return nullptr;
    const char* const below_program[] = {"", INSTALLED_DIR};
    for (const char* below : below_program) {
        if (!join(dir, size, program_dir, below) || !join(name, sizeof name, dir, LIBRARY_FILE)) continue;
        void* found = platform_library_open(name);
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Appends `folder` (its first `length` characters) as one more line; a
// folder that does not fit whole is left out.
void add_folder(char* folders, const char* folder, size_t length) {
    if (length == 0) return;
    size_t used = std::strlen(folders);
    const size_t needed = length + (used > 0 ? 1 : 0);
    if (used + needed >= FOLDERS_SIZE) return;
    if (used > 0) folders[used++] = FOLDER_SEPARATOR;
    std::memcpy(folders + used, folder, length);
    folders[used + length] = '\0';
}

// The folders for a library that ranks root moves: the one it was loaded
// from when the user named it, then each folder of "SyzygyPath".
void list_folders(char* folders, const char* named_dir, const char* syzygy_path) {
    folders[0] = '\0';
    if (named_dir != nullptr) add_folder(folders, named_dir, std::strlen(named_dir));
    if (!names_folders(syzygy_path)) return;
    const char separator = platform_path_list_separator();
    for (const char* start = syzygy_path;; start++) {
        const char* end = std::strchr(start, separator);
        if (end == nullptr) end = start + std::strlen(start);
        add_folder(folders, start, static_cast<size_t>(end - start));
        if (*end == '\0') break;
        start = end;
    }
}

// The whole load; egbb_load records its result.
bool load_library(const char* path, long cache_bytes, const char* syzygy_path) {
    // A reload never keeps the old library, also when the new one fails.
    unload();
    // GUIs' folder pickers give the folder without its final separator; the
    // file name and the library's own files go below it all the same. A
    // directory too long for the name buffer cannot be loaded; it must not
    // be written past the buffer.
    char name[NAME_SIZE], dir[NAME_SIZE];
    const bool named = join(name, sizeof name, path, LIBRARY_FILE) && join(dir, sizeof dir, path, "");
    if (named) library = platform_library_open(name);
    const bool from_named_dir = library != nullptr;
    if (library == nullptr && names_folders(syzygy_path)) library = open_beside_program(dir, sizeof dir);
    if (library == nullptr) return false;
    auto load_fn = reinterpret_cast<EgbbLoadFn>(platform_library_symbol(library, "load_egbb_5men"));
    probe_fn = reinterpret_cast<EgbbProbeFn>(platform_library_symbol(library, "probe_egbb_5men"));
    // Half a binding is no binding: without its loader the probe has no
    // tables, without the probe the loader is of no use.
    if (load_fn == nullptr || probe_fn == nullptr) {
        unload();
        return false;
    }
    root_fn = reinterpret_cast<EgbbRootFn>(platform_library_symbol(library, "probe_egbb_root"));
    // The library takes an int; an unchecked huge option must not wrap into
    // a negative size.
    int cache = cache_bytes > INT_MAX ? INT_MAX : cache_bytes < 0 ? 0 : static_cast<int>(cache_bytes);
    // A library with the two exports alone gets its own folder, as it always
    // has; one that ranks root moves reads a list of folders.
    static char folders[FOLDERS_SIZE];
    if (root_fn != nullptr)
        list_folders(folders, from_named_dir ? dir : nullptr, syzygy_path);
    else
        std::memcpy(folders, dir, std::strlen(dir) + 1);
    load_fn(folders, cache, 1);
    return true;
}

}  // namespace

const bool& egbb_loaded = loaded;

bool egbb_load(const char* path, long cache_bytes, const char* syzygy_path) {
    loaded = load_library(path, cache_bytes, syzygy_path);
    return loaded;
}

// Plain formatted output, not a protocol line: the start-up message stands
// between the banner and the first reply, and a failed setoption reload
// says the same.
void egbb_reload(const char* path, long cache_bytes, const char* syzygy_path) {
    if (!egbb_load(path, cache_bytes, syzygy_path)) std::printf("EgbbProbe not Loaded!\n");
}

EgbbRootFn egbb_root_fn() { return root_fn; }

bool egbb_pairs(const Board& b, int* piece, int* square) {
    // Neither table kind knows castling: with the right still there, the
    // answer could be wrong either way (a castle may be the one move that
    // wins or saves the game).
    if (b.castle_flags != 0) return false;
    for (int i = 0; i < EGBB_PAIRS; i++) piece[i] = square[i] = 0;
    int used = 0;
    // Order: white pieces (list order, king skipped), white pawns, black
    // pieces, black pawns. More than three men besides the kings is outside
    // what the library answers.
    return add_men(b, b.piece_list[WHITE], 1, piece, square, used) &&
           add_men(b, b.pawn_list[WHITE], 0, piece, square, used) &&
           add_men(b, b.piece_list[BLACK], 1, piece, square, used) &&
           add_men(b, b.pawn_list[BLACK], 0, piece, square, used);
}

bool egbb_probe(const Board& b, int& score) {
    if (probe_fn == nullptr) return false;
    // The library's answer is for the position without an en-passant right.
    // The board keeps that right only where a pawn stands ready to take, and
    // the capture may be the one move that changes the result (a pawn
    // ending's only saving or winning move), so such a node gets no answer;
    // its children, a ply later, are probed as usual.
    if (b.en_passant_square != 0) return false;
    int piece[EGBB_PAIRS], square[EGBB_PAIRS];
    if (!egbb_pairs(b, piece, square)) return false;
    int result = probe_fn(b.turn, square_to_index[board_king(b, WHITE)], square_to_index[board_king(b, BLACK)],
                          piece[0], square[0], piece[1], square[1], piece[2], square[2]);
    if (result == NO_ANSWER) return false;
    score = result;
    return true;
}
