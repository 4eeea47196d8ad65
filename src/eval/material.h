// The cache of everything derived from the piece counts alone, one table per
// search thread (EvalCaches, eval.h).
#pragma once

#include "board/board.h"
#include "eval/cache.h"

struct MaterialEntry {
    uint32_t lock;  // high 32 bits of material_key, 0 for an empty slot
    uint8_t recog;  // recognised endgame code, MATERIAL_RECOG_*
    uint8_t flags;  // MATERIAL_FLAG_*
    uint8_t cflags[2];
    uint8_t mul[2];  // draw multiplier per colour, 16 = no scaling
    uint16_t phase;  // 0 with all pieces .. 256 with none
    int16_t opening;
    int16_t endgame;
};
static_assert(sizeof(MaterialEntry) == 16, "material entries are 16 bytes");

constexpr int MATERIAL_TABLE_SIZE = 256;

// flags
constexpr int MATERIAL_FLAG_DRAW_NODE = 1;         // the search may try its draw recogniser
constexpr int MATERIAL_FLAG_OPPOSITE_BISHOPS = 2;  // one bishop each, nothing else

// cflags, per colour c against its opponent o
constexpr int MATERIAL_CFLAG_BISHOPS_PAWNS = 1;    // c has only bishops and pawns (at least one pawn)
constexpr int MATERIAL_CFLAG_BISHOP_PAWNS = 2;     // ... at most one bishop, o has a piece
constexpr int MATERIAL_CFLAG_KNIGHT_PAWN = 4;      // c has exactly N+P, o has a piece
constexpr int MATERIAL_CFLAG_KING_EXPOSED = 8;     // o has a queen and two pieces

// recog codes (kings implied; White's material first)
constexpr int MATERIAL_RECOG_NONE = 0;
constexpr int MATERIAL_RECOG_KK = 1;
constexpr int MATERIAL_RECOG_KBK = 2;
constexpr int MATERIAL_RECOG_KKB = 3;
constexpr int MATERIAL_RECOG_KNK = 4;
constexpr int MATERIAL_RECOG_KKN = 5;
constexpr int MATERIAL_RECOG_KPK = 6;
constexpr int MATERIAL_RECOG_KKP = 7;
constexpr int MATERIAL_RECOG_KQKQ = 8;
constexpr int MATERIAL_RECOG_KQKP = 9;
constexpr int MATERIAL_RECOG_KPKQ = 10;
constexpr int MATERIAL_RECOG_KRKR = 11;
constexpr int MATERIAL_RECOG_KRKP = 12;
constexpr int MATERIAL_RECOG_KPKR = 13;
constexpr int MATERIAL_RECOG_KBKB = 14;
constexpr int MATERIAL_RECOG_KBKP = 15;
constexpr int MATERIAL_RECOG_KPKB = 16;
constexpr int MATERIAL_RECOG_KBPK = 17;
constexpr int MATERIAL_RECOG_KKBP = 18;
constexpr int MATERIAL_RECOG_KNKN = 19;
constexpr int MATERIAL_RECOG_KNKP = 20;
constexpr int MATERIAL_RECOG_KPKN = 21;
constexpr int MATERIAL_RECOG_KNPK = 22;
constexpr int MATERIAL_RECOG_KKNP = 23;
constexpr int MATERIAL_RECOG_KRPKR = 24;
constexpr int MATERIAL_RECOG_KRKRP = 25;
constexpr int MATERIAL_RECOG_KBPKB = 26;
constexpr int MATERIAL_RECOG_KBKBP = 27;

using MaterialTable = EvalCache<MaterialEntry>;

void material_lookup(const Board& b, MaterialEntry& out, MaterialTable& table);
void material_compute(const Board& b, MaterialEntry& out);
