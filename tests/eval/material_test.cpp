// Material table: recognised endgames, flags, multipliers, phase and the
// material sum with exchange bonus, bishop pair and weight.
#include <cstring>

#include "fixture.h"

namespace {

MaterialEntry compute(const std::string& fen) {
    Board b = board_of(fen);
    MaterialEntry e;
    material_compute(b, e);
    return e;
}

struct FieldCase {
    const char* what;
    std::string fen;
    int recog, flags, cflags_white, cflags_black, mul_white, mul_black, phase, opening, endgame;
};

class MaterialFields : public EvalTest {};

TEST_F(MaterialFields, WorkedExamples) {
    const FieldCase cases[] = {
        {"start position", START_FEN, 0, 0, 8, 8, 16, 16, 0, 0, 0},
        {"rook against rook", "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 11, 0, 0, 0, 0, 0, 213, 0, 0},
        {"knight and pawn against bishop", "1b2k3/8/8/8/8/8/4P3/1N2K3 w - - 0 1", 0, 0, 4, 0, 4, 0, 235, 70, 90},
        {"two knights against pawn", "4k3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1", 0, 0, 0, 3, 1, 8, 235, 600, 560},
        {"two knights against bare king", "4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", 0, 0, 0, 0, 0, 2, 235, 650, 630},
        {"rook against two pawns", "4k3/6pp/8/8/8/8/8/R3K3 w - - 0 1", 0, 0, 0, 3, 16, 16, 235, 380, 340},
        {"queen against two rooks", "r3k2r/8/8/8/8/8/8/3QK3 w - - 0 1", 0, 0, 0, 0, 2, 2, 171, -25, -25},
        {"two knights against rook and pawn", "3rk3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1", 0, 0, 0, 0, 0, 8, 213, 100, 60},
        {"black bishop pair", "2b1kb2/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0, 0, 0, 2, 16, 235, -700, -700},
        {"bishops of either colour", "2b1k3/8/8/8/PP6/8/8/2B1K3 w - - 0 1", 0, 2, 3, 0, 16, 0, 235, 140, 180},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialEntry e = compute(c.fen);
        EXPECT_EQ(e.recog, c.recog);
        EXPECT_EQ(e.flags, c.flags);
        EXPECT_EQ(e.cflags[WHITE], c.cflags_white);
        EXPECT_EQ(e.cflags[BLACK], c.cflags_black);
        EXPECT_EQ(e.mul[WHITE], c.mul_white);
        EXPECT_EQ(e.mul[BLACK], c.mul_black);
        EXPECT_EQ(e.phase, c.phase);
        EXPECT_EQ(e.opening, c.opening);
        EXPECT_EQ(e.endgame, c.endgame);
    }
}

TEST_F(MaterialFields, ColoursAreSymmetric) {
    // The same material with colours swapped mirrors every per-colour field
    // and negates the scores.
    const char* pairs[][2] = {
        {"4k3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1", "1nn1k3/8/8/8/8/8/4P3/4K3 w - - 0 1"},
        {"1b2k3/8/8/8/8/8/4P3/1N2K3 w - - 0 1", "1n2k3/4p3/8/8/8/8/8/1B2K3 w - - 0 1"},
        {"3rk3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1", "1nn1k3/8/8/8/8/8/4P3/3RK3 w - - 0 1"},
    };
    for (auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        MaterialEntry a = compute(p[0]);
        MaterialEntry b = compute(p[1]);
        EXPECT_EQ(a.mul[WHITE], b.mul[BLACK]);
        EXPECT_EQ(a.mul[BLACK], b.mul[WHITE]);
        EXPECT_EQ(a.cflags[WHITE], b.cflags[BLACK]);
        EXPECT_EQ(a.cflags[BLACK], b.cflags[WHITE]);
        EXPECT_EQ(a.phase, b.phase);
        EXPECT_EQ(a.opening, -b.opening);
        EXPECT_EQ(a.endgame, -b.endgame);
    }
}

TEST_F(MaterialFields, RecognisedEndgamesMatchExactCounts) {
    struct Case {
        const char* white;
        const char* black;
        int recog;
    };
    const Case cases[] = {
        {"", "", 1},      {"B", "", 2},     {"", "B", 3},     {"N", "", 4},     {"", "N", 5},
        {"P", "", 6},     {"", "P", 7},     {"Q", "Q", 8},    {"Q", "P", 9},    {"P", "Q", 10},
        {"R", "R", 11},   {"R", "P", 12},   {"P", "R", 13},   {"B", "B", 14},   {"B", "P", 15},
        {"P", "B", 16},   {"BP", "", 17},   {"", "BP", 18},   {"N", "N", 19},   {"N", "P", 20},
        {"P", "N", 21},   {"NP", "", 22},   {"", "NP", 23},   {"RP", "R", 24},  {"R", "RP", 25},
        {"BP", "B", 26},  {"B", "BP", 27},
        // near misses: one man more or a different kind
        {"BB", "", 0},    {"PP", "", 0},    {"Q", "", 0},     {"R", "", 0},     {"N", "B", 0},
        {"RPP", "R", 0},  {"BP", "N", 0},   {"Q", "R", 0},    {"NP", "P", 0},   {"R", "RR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white) + " vs " + c.black);
        EXPECT_EQ(compute(fen_with(c.white, c.black)).recog, c.recog);
    }
}

TEST_F(MaterialFields, DrawNodeAndOppositeBishopFlags) {
    struct Case {
        const char* white;
        const char* black;
        int flags;
    };
    const Case cases[] = {
        {"", "", 1},        // bare kings
        {"B", "", 1},       // a single minor
        {"", "N", 1},
        {"N", "N", 0},      // two minors, not bishop against bishop
        {"B", "B", 3},      // bishop against bishop: both flags
        {"BB", "", 0},
        {"P", "", 1},       // king and pawn against king
        {"", "P", 1},
        {"BP", "", 1},
        {"", "BP", 1},
        {"NP", "", 0},
        {"Q", "", 0},
        {"BPP", "B", 2},    // pawn counts two apart: still a candidate
        {"BPPP", "B", 0},   // three apart
        {"BP", "BPPP", 2},
        {"BN", "B", 0},     // another piece
        {"BB", "B", 0},
        {"BR", "BR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white) + " vs " + c.black);
        EXPECT_EQ(compute(fen_with(c.white, c.black)).flags, c.flags);
    }
}

TEST_F(MaterialFields, DrawMultipliers) {
    struct Case {
        const char* white;
        const char* black;
        int mul_white, mul_black;
    };
    const Case cases[] = {
        {"N", "", 0, 2},         // a lone minor never wins
        {"NN", "", 0, 2},        // two knights cannot force mate
        {"NN", "P", 1, 8},       // ... except with a pawn to stalemate-proof the defence
        {"NN", "PN", 0, 4},      // the defender's piece takes that chance away
        {"BB", "N", 8, 0},       // bishop pair against a knight
        {"BB", "B", 2, 0},       // against a bishop: rule R(2)
        {"R", "B", 2, 0},        // rook against minor: one point up
        {"R", "", 16, 2},
        {"RR", "R", 16, 2},      // two points up
        {"RR", "RN", 2, 2},
        {"QR", "QR", 16, 16},    // three major units: no scaling
        {"Q", "RR", 2, 2},
        {"Q", "Q", 0, 0},        // recognised dead ends
        {"R", "R", 0, 0},
        {"NP", "B", 4, 0},       // one minor and a pawn against a minor
        {"NNP", "B", 4, 0},
        {"RP", "B", 16, 0},      // W = 2 > B = 1
        {"BP", "BN", 4, 2},
        {"RP", "BN", 8, 2},      // W <= B with few majors
        {"BP", "R", 4, 2},       // against a rook without minors
        {"RP", "R", 16, 2},      // W < B fails
        {"RP", "RR", 8, 16},
        {"RP", "Q", 16, 16},     // no minors and no rooks: no scaling
        {"PP", "B", 16, 0},      // two pawns
        {"P", "", 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white) + " vs " + c.black);
        MaterialEntry e = compute(fen_with(c.white, c.black));
        EXPECT_EQ(e.mul[WHITE], c.mul_white);
        EXPECT_EQ(e.mul[BLACK], c.mul_black);
    }
}

TEST_F(MaterialFields, ColourFlags) {
    struct Case {
        const char* white;
        const char* black;
        int cflags_white, cflags_black;
    };
    const Case cases[] = {
        {"BPP", "N", 3, 0},   // one bishop with pawns against a piece
        {"BBP", "N", 1, 0},   // two bishops: only bit 0
        {"BP", "", 1, 0},     // nothing to oppose: bit 1 needs an enemy piece
        {"PP", "R", 3, 0},    // pawns alone count as "bishops and pawns"
        {"NP", "R", 4, 0},    // knight and one pawn against a piece
        {"NP", "", 0, 0},
        {"NPP", "R", 0, 0},
        {"QN", "", 0, 8},     // queen and a second piece expose the enemy king
        {"Q", "R", 0, 0},
        {"QN", "QB", 8, 8},
        {"RN", "P", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.white) + " vs " + c.black);
        MaterialEntry e = compute(fen_with(c.white, c.black));
        EXPECT_EQ(e.cflags[WHITE], c.cflags_white);
        EXPECT_EQ(e.cflags[BLACK], c.cflags_black);
    }
}

TEST_F(MaterialFields, Phase) {
    struct Case {
        std::string fen;
        int phase;
    };
    const Case cases[] = {
        {START_FEN, 0},
        {fen_with("", ""), 256},
        {fen_with("R", ""), 235},  // (22 * 256 + 12) / 24 = 235.2
        {fen_with("Q", "R"), 192},
        // one knight off the start position: (256 + 12) / 24 = 11
        {"r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 11},
        // a promoted extra queen pushes the raw count below zero
        {"rnbqkbnr/pppppppp/8/8/8/3Q4/PPP1PPPP/RNBQKBNR w KQkq - 0 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(compute(c.fen).phase, c.phase);
    }
}

TEST_F(MaterialFields, ExchangeBonusFollowsTheOption) {
    // Two knights against rook and pawn (White has no pawn), and the same
    // with colours swapped.
    const std::string white_up = "3rk3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1";
    const std::string black_up = "1nn1k3/8/8/8/8/8/4P3/3RK3 w - - 0 1";
    struct Case {
        const char* bonus;
        int opening, endgame;
    };
    const Case cases[] = {{"0", 80, 40}, {"20", 100, 60}, {"100", 180, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        set_option("Brenk Exchange Bonus", c.bonus);
        MaterialEntry w = compute(white_up);
        MaterialEntry b = compute(black_up);
        EXPECT_EQ(w.opening, c.opening);
        EXPECT_EQ(w.endgame, c.endgame);
        EXPECT_EQ(b.opening, -c.opening);
        EXPECT_EQ(b.endgame, -c.endgame);
    }
    // No bonus when the side with more piece material also has more pawns,
    // or when piece material is equal.
    set_option("Brenk Exchange Bonus", "100");
    EXPECT_EQ(compute(fen_with("NNP", "RP")).opening, 150);
    EXPECT_EQ(compute(fen_with("N", "BP")).opening, -70);
}

TEST_F(MaterialFields, WeightTruncatesTowardZero) {
    // "Material" 33 % is the factor 84. Black's bishop pair: -700 * 84 / 256
    // is -229.7; truncation gives -229 where a shift would give -230.
    set_option("Material", "33");
    EXPECT_EQ(eval_settings.material_weight, 84);
    MaterialEntry black = compute("2b1kb2/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(black.opening, -229);
    EXPECT_EQ(black.endgame, -229);
    MaterialEntry white = compute("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1");
    EXPECT_EQ(white.opening, 229);
    EXPECT_EQ(white.endgame, 229);

    struct Case {
        const char* percent;
        int weight;
    };
    const Case weights[] = {{"0", 0}, {"50", 128}, {"100", 256}, {"400", 1024}};
    for (const Case& c : weights) {
        set_option("Material", c.percent);
        EXPECT_EQ(eval_settings.material_weight, c.weight) << c.percent;
    }
}

TEST_F(MaterialFields, ExtremeWeightSaturatesInsteadOfWrapping) {
    // Nine queens and the rest at 400 %: 44500 does not fit 16 bits.
    set_option("Material", "400");
    MaterialEntry w = compute("QQQQQQQQ/QRRBBNNK/8/8/8/8/8/7k w - - 0 1");
    EXPECT_EQ(w.opening, 32767);
    EXPECT_EQ(w.endgame, 32767);
    MaterialEntry b = compute("7K/8/8/8/8/8/qrrbbnnk/qqqqqqqq w - - 0 1");
    EXPECT_EQ(b.opening, -32767);
    EXPECT_EQ(b.endgame, -32767);
}

class MaterialCache : public EvalTest {};

TEST_F(MaterialCache, LookupFillsTheThreadsOwnSlot) {
    Board b = board_of(fen_with("Q", ""));
    for (int t = 0; t < search_thread_count; t++) eval_caches_wipe(caches(t), EVAL_CACHE_MATERIAL);
    int index = static_cast<uint32_t>(b.material_key) & 255;
    uint32_t lock = static_cast<uint32_t>(b.material_key >> 32);

    MaterialEntry e;
    material_lookup(b, e, caches(1).material);
    EXPECT_EQ(e.lock, lock);
    EXPECT_EQ(e.opening, 975);
    EXPECT_EQ(caches(1).material.entries[index].lock, lock);
    EXPECT_EQ(caches(0).material.entries[index].lock, 0u) << "another thread's table was touched";

    // A hit returns the stored entry as it is.
    caches(1).material.entries[index].opening = 1234;
    material_lookup(b, e, caches(1).material);
    EXPECT_EQ(e.opening, 1234);

    // A different configuration in the same slot replaces it.
    caches(1).material.entries[index].lock ^= 1;
    material_lookup(b, e, caches(1).material);
    EXPECT_EQ(e.opening, 975);
    EXPECT_EQ(caches(1).material.entries[index].lock, lock);
}

TEST_F(MaterialCache, AllocationGivesEveryThreadAClearedTable) {
    for (int t = 0; t < search_thread_count; t++) {
        const MaterialTable& table = caches(t).material;
        ASSERT_NE(table.entries, nullptr) << t;
        EXPECT_EQ(table.size, 256);
        EXPECT_EQ(table.mask, 255);
        for (int i = 0; i < 256; i++) ASSERT_EQ(table.entries[i].lock, 0u);
    }
}

TEST_F(MaterialCache, NewWeightDiscardsCachedEntries) {
    Board b = board_of(fen_with("Q", ""));
    MaterialEntry e;
    for (int t = 0; t < search_thread_count; t++) {
        material_lookup(b, e, caches(t).material);
        EXPECT_EQ(e.opening, 975) << t;
    }
    set_option("Material", "50");
    for (int t = 0; t < search_thread_count; t++) {
        material_lookup(b, e, caches(t).material);
        EXPECT_EQ(e.opening, 487) << "every thread's entry is discarded: " << t;  // 975 * 128 / 256 = 487.5
    }
    set_option("Brenk Exchange Bonus", "0");
    set_option("Material", "100");
    material_lookup(b, e, caches().material);
    EXPECT_EQ(e.opening, 975);

    // The bonus alone changing: two knights against rook and pawn.
    Board exchange = board_of("3rk3/4p3/8/8/8/8/8/1NN1K3 w - - 0 1");
    material_lookup(exchange, e, caches().material);
    EXPECT_EQ(e.opening, 80);
    set_option("Brenk Exchange Bonus", "20");
    material_lookup(exchange, e, caches().material);
    EXPECT_EQ(e.opening, 100);
}

TEST_F(MaterialCache, RecomputationBeforeAllocationLeavesTablesAlone) {
    // Before the one-time set-up no table exists; the recomputation after a
    // setoption must neither touch nor create them.
    MaterialEntry* saved_material[MAX_THREADS];
    PawnEntry* saved_pawn[MAX_THREADS];
    for (int t = 0; t < search_thread_count; t++) {
        saved_material[t] = caches(t).material.entries;
        saved_pawn[t] = caches(t).pawns.entries;
        caches(t).material.entries = nullptr;
        caches(t).pawns.entries = nullptr;
    }
    set_option("Material", "150");
    set_option("Pawn Structure", "150");
    bool untouched = true;
    for (int t = 0; t < search_thread_count; t++) {
        untouched = untouched && caches(t).material.entries == nullptr && caches(t).pawns.entries == nullptr;
        caches(t).material.entries = saved_material[t];
        caches(t).pawns.entries = saved_pawn[t];
    }
    EXPECT_TRUE(untouched);
    EXPECT_EQ(eval_settings.material_weight, 384);
    EXPECT_EQ(eval_settings.pawn_structure_weight, 384);
}

class PawnCache : public EvalTest {};

TEST_F(PawnCache, LookupStoresTheLockInTheThreadsTable) {
    Board b = board_of(START_FEN);
    for (int t = 0; t < search_thread_count; t++) eval_caches_wipe(caches(t), EVAL_CACHE_PAWNS);
    int index = static_cast<uint32_t>(b.pawn_key) & (PAWN_TABLE_SIZE - 1);
    uint32_t lock = static_cast<uint32_t>(b.pawn_key >> 32);
    PawnEntry e;
    pawn_lookup(b, e, caches(2).pawns);
    EXPECT_EQ(e.lock, lock);
    EXPECT_EQ(caches(2).pawns.entries[index].lock, lock);
    EXPECT_EQ(caches(0).pawns.entries[index].lock, 0u);
    EXPECT_EQ(caches(2).pawns.size, PAWN_TABLE_SIZE);
    EXPECT_EQ(caches(2).pawns.mask, PAWN_TABLE_SIZE - 1);
}

TEST_F(PawnCache, PasserRankScale) {
    const int expected[16] = {0, 0, 0, 0, 0, 0, 0, 26, 77, 154, 256, 0, 0, 0, 0, 0};
    for (int r = 0; r < 16; r++) EXPECT_EQ(passer_rank_scale[r], expected[r]) << r;
}

}  // namespace
