// State shared by the loader and the probes of the bitbase library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#define EGBB_EXPORT extern "C" __attribute__((visibility("default")))

// Set by load_egbb_5men once some tables and the caches are up, cleared before
// a reload closes them. The engine reloads only while no search runs, so
// probes never meet a load in progress; nothing else closes them.
extern bool egbb_ready;

// The men of a probe, checked (position.cpp): per side the king first, then
// the others, each a square a1 = 0 .. h8 = 63 and a kind.
enum Man { MAN_KING, MAN_QUEEN, MAN_ROOK, MAN_BISHOP, MAN_KNIGHT, MAN_PAWN, MAN_NONE };
constexpr int PAIRS = 3;
constexpr int MAX_SIDE = 1 + PAIRS;
struct TableSide {
    int square[MAX_SIDE];
    Man man[MAX_SIDE];
    int count;
};
struct TablePosition {
    TableSide side[2];
    int player;  // 0 White, 1 Black to move
};
// False for anything that is no legal position of the interface: squares off
// the board or taken twice, unknown codes, pawns on the first or last rank,
// kings side by side, the side not to move in check. The tables index by
// these arguments and must never see such a call.
bool position_build(TablePosition& pos, int player, int w_king, int b_king, const int* piece, const int* square);
// The men of one kind and colour as a set of squares (bit i: square i).
uint64_t position_men(const TablePosition& pos, int colour, Man man);

// A folder with tablebase files, found by the loader's scan.
constexpr int SCHEMES = 5;  // Gaviota: uncompressed and cp1..cp4
constexpr int MAX_TABLE_DIRS = 64;
struct TableDirs {
    std::string dir[MAX_TABLE_DIRS];
    int gaviota_files[MAX_TABLE_DIRS][SCHEMES];
    int syzygy_files[MAX_TABLE_DIRS];
    int count;
};

// Gaviota (gaviota.cpp): distances to mate, through libgaviotatb. Opens the
// folders with files of the scheme most of them have, with a block cache.
bool gaviota_open(const TableDirs& found, size_t cache_bytes);
void gaviota_close();
// The score of a position it holds, for the side to move (egbb_score.h).
bool gaviota_score(const TablePosition& pos, int& score);

// Syzygy (syzygy.cpp): win/draw/loss under the 50-move rule and distances
// to zeroing, through libfathom.
bool syzygy_open(const TableDirs& found);
void syzygy_close();
// TB_LOSS .. TB_WIN of libfathom for the side to move, counting from a
// zeroing move (no castling, no en-passant right).
bool syzygy_wdl(const TablePosition& pos, int& wdl);
// Ranks of the root moves (root.cpp documents the export); false when the
// tables do not answer.
struct RootMoves {
    int count;
    int move[256];
    int rank[256];
};
bool syzygy_root(const TablePosition& pos, int en_passant, int fifty, bool strict, RootMoves& out);

// A function of `library_function`'s own library by name: libgaviotatb and
// libfathom both export a tb_init, and a plain call would reach the same one
// from both sides.
void* own_symbol(void* library_function, const char* name);

// The answer table in front of the tablebase probes (results.cpp). Its share of
// the cache the engine grants; allocated at load, so probes allocate nothing.
constexpr int RESULTS_SHARE_PERCENT = 25;
bool results_open(size_t bytes);
void results_close();
// The exact position key of a checked probe: side, kings, three pairs.
uint64_t results_position(int player, int w_king, int b_king, const int* piece, const int* square);
bool results_find(uint64_t position, int& answer);
void results_store(uint64_t position, int answer);
