// Transposition table: sizing, clearing, probe and store rules, replacement,
// generations, the hashfull figure, PV stores and the score conversions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "board/move.h"
#include "board/tables.h"
#include "search/tt.h"
#include "uci/options.h"
#include "uci/settings.h"

namespace {

// Keys that share their low 32 bits land in the same cluster.
uint64_t key_in(uint32_t cluster, uint32_t n) { return (static_cast<uint64_t>(n + 1) << 32) | cluster; }

constexpr uint32_t C = 0x1234;  // a cluster start well inside a 1 MB table

// Gives each test a fresh 1 MB table and releases it afterwards. Tests use `found` where a miss is
// a legitimate answer and `probe` where the entry has to be there.
class TtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tt_allocate_mb(1);
        // The tests choose clusters through the low key bits, so their placement holds only with
        // this mask of 16 bits.
        ASSERT_EQ(trans_table.start_mask, (1u << 16) - 1);
    }
    void TearDown() override { tt_release(); }

    static bool found(uint64_t key) {
        TtHit hit;
        return tt_probe(key, hit);
    }
    static TtHit probe(uint64_t key) {
        // Zeroed because a miss only records a failure and the hit is still returned to the
        // caller.
        TtHit hit{};
        EXPECT_TRUE(tt_probe(key, hit)) << std::hex << key;
        return hit;
    }
};

}  // namespace

// One megabyte counts for 65536 starts and the total is rounded down to a power of two: 24 MB
// would give 1572864 and gets 1048576, while 32 MB gives 2097152 exactly.
TEST(TtSizing, ClusterStartsAreTheLargestPowerOfTwoThatFits) {
    const int cases[][2] = {{16, 1 << 20}, {24, 1 << 20}, {31, 1 << 20}, {32, 1 << 21}, {4, 1 << 18}, {1, 1 << 16}};
    for (auto& c : cases) {
        tt_allocate_mb(c[0]);
        EXPECT_EQ(trans_table.start_mask, static_cast<unsigned>(c[1] - 1)) << c[0];
        // A cluster is four consecutive entries and may begin at any start, so the last start
        // needs three entries beyond it.
        EXPECT_EQ(trans_table.entry_count, static_cast<unsigned>(c[1] + 3)) << c[0];
        EXPECT_NE(trans_table.entries, nullptr);
        EXPECT_EQ(trans_table.generation, 0);
    }
    tt_release();
    EXPECT_EQ(trans_table.entries, nullptr);
    EXPECT_EQ(trans_table.entry_count, 0u);
    EXPECT_EQ(trans_table.start_mask, 0u);
    EXPECT_EQ(tt_usage(), 0.0) << "no table, no usage";
}

// Hash 5 gives 5 * 65536 = 327680, rounded down to 262144. Hash 2 is expected to end up with as
// many starts as Hash 16, not with the 131072 that 2 MB would give.
TEST(TtSizing, AllocationReadsTheHashOption) {
    options_load_defaults();
    const char* cases[][2] = {{"2", "1048576"}, {"5", "262144"}, {"16", "1048576"}, {"40", "2097152"}};
    for (auto& c : cases) {
        option_store("Hash", c[0]);
        uci_allocate_hash();
        EXPECT_EQ(trans_table.start_mask + 1, std::stoul(c[1])) << "Hash " << c[0];
    }
    tt_release();
    // The options are shared by the whole program, so the last stored Hash must not leak into
    // other tests.
    options_load_defaults();
}

TEST_F(TtTest, ClearedTableFindsNothing) {
    // Clusters 37 apart do not overlap, and the highest, 999 * 37 = 36963, is still below the
    // 65536 starts.
    for (uint32_t n = 0; n < 1000; n++) tt_store(key_in(n * 37, n), 100, 5, BOUND_EXACT, 1);
    // The last cluster fills the 3 spare entries past the cluster starts.
    for (uint32_t n = 0; n < TT_CLUSTER_SIZE; n++) tt_store(key_in(trans_table.start_mask, n), 100, 5, BOUND_EXACT, 1);
    // Moves the generation off 0, so that the check after the clear shows it is reset too.
    tt_next_generation();
    tt_clear();
    EXPECT_EQ(trans_table.generation, 0);
    EXPECT_EQ(tt_usage(), 0.0);
    for (uint32_t n = 0; n < 1000; n++) EXPECT_FALSE(found(key_in(n * 37, n)));
    for (uint32_t n = 0; n < TT_CLUSTER_SIZE; n++) EXPECT_FALSE(found(key_in(trans_table.start_mask, n))) << n;
    // The last cluster reaches into the 3 spare entries without wrapping, and
    // a cleared entry gives way before any written one, even the shallowest.
    for (uint32_t n = 0; n < TT_CLUSTER_SIZE; n++)
        tt_store(key_in(trans_table.start_mask, 9 + n), static_cast<Move>(77 + n), TT_DEPTH_PV, BOUND_NONE, 12);
    for (uint32_t n = 0; n < TT_CLUSTER_SIZE; n++) EXPECT_EQ(probe(key_in(trans_table.start_mask, 9 + n)).move, 77 + n);
}

// Each combination gets its own key and a cluster 131 entries from the last one, so no store meets
// an earlier entry and replacement plays no part. The moves count down from 0xFFFF, which
// exercises the upper bits of the 16-bit field.
TEST_F(TtTest, StoreAndProbeKeepEveryField) {
    const int depths[] = {-127, -1, 0, 1, 63, 127};
    const int values[] = {-30000, -29990, -3001, -1, 0, 1, 29999, 30254};
    uint32_t n = 0;
    for (int d : depths)
        for (int v : values)
            for (int bound : {BOUND_NONE, BOUND_UPPER, BOUND_LOWER, BOUND_EXACT}) {
                uint64_t key = key_in(n * 131, n) ^ 0xF0F0F0F000000000ULL;
                Move m = static_cast<Move>(0xFFFF - n);
                tt_store(key, m, d, bound, v);
                TtHit hit = probe(key);
                EXPECT_EQ(hit.move, m);
                EXPECT_EQ(hit.depth, d);
                EXPECT_EQ(hit.bound, bound);
                EXPECT_EQ(hit.value, v);
                n++;
            }
    EXPECT_FALSE(found(key_in(5, 999999)));
}

TEST_F(TtTest, DeeperEntryKeepsItsResultAndOnlyGainsAMissingMove) {
    uint64_t k = key_in(C, 0);
    tt_store(k, 111, 8, BOUND_LOWER, 100);
    // Exact but shallower: depth decides, not the bound, and the different move 222 is dropped as
    // well because the entry already has one.
    tt_store(k, 222, 5, BOUND_EXACT, 50);
    TtHit hit = probe(k);
    EXPECT_EQ(hit.move, 111);
    EXPECT_EQ(hit.depth, 8);
    EXPECT_EQ(hit.bound, BOUND_LOWER);
    EXPECT_EQ(hit.value, 100);

    uint64_t j = key_in(C, 1);
    tt_store(j, MOVE_NONE, 8, BOUND_UPPER, -7);
    // Only the move 333 is taken over; depth 2, the exact bound and the value 40 are discarded.
    tt_store(j, 333, 2, BOUND_EXACT, 40);
    hit = probe(j);
    EXPECT_EQ(hit.move, 333) << "an entry without a move takes the shallower result's move";
    EXPECT_EQ(hit.depth, 8);
    EXPECT_EQ(hit.bound, BOUND_UPPER);
    EXPECT_EQ(hit.value, -7);
}

TEST_F(TtTest, EqualOrDeeperResultReplacesButMoveNoneKeepsTheOldMove) {
    uint64_t k = key_in(C, 0);
    tt_store(k, 111, 5, BOUND_LOWER, 100);
    // Equal depth is enough to replace the result. MOVE_NONE carries no move to store, so 111
    // survives beside the new bound and value.
    tt_store(k, MOVE_NONE, 5, BOUND_UPPER, -20);
    TtHit hit = probe(k);
    EXPECT_EQ(hit.move, 111);
    EXPECT_EQ(hit.depth, 5);
    EXPECT_EQ(hit.bound, BOUND_UPPER);
    EXPECT_EQ(hit.value, -20);
    tt_store(k, 444, 9, BOUND_EXACT, 3);
    hit = probe(k);
    EXPECT_EQ(hit.move, 444);
    EXPECT_EQ(hit.depth, 9);
    EXPECT_EQ(hit.bound, BOUND_EXACT);
    EXPECT_EQ(hit.value, 3);
}

TEST_F(TtTest, NewPositionTakesClearedEntriesFirstThenTheOldest) {
    uint64_t old = key_in(C, 0);
    tt_store(old, 1, 3, BOUND_EXACT, 0);  // generation 0
    tt_next_generation();
    // These three must fill the remaining cleared entries, although the first entry already
    // belongs to an older generation.
    for (uint32_t n = 1; n <= 3; n++) tt_store(key_in(C, n), 1, 3, BOUND_EXACT, 0);
    for (uint32_t n = 0; n <= 3; n++) EXPECT_TRUE(found(key_in(C, n))) << "cleared entries go before an old one";
    // All four entries have the same depth and bound, so age alone can pick the one to go.
    tt_store(key_in(C, 4), 1, 20, BOUND_EXACT, 0);
    EXPECT_FALSE(found(old)) << "the entry of the older search goes first";
    for (uint32_t n = 1; n <= 4; n++) EXPECT_TRUE(found(key_in(C, n)));
}

// Four entries of one generation; the fifth position must replace `victim`.
struct ReplaceCase {
    // Element i of both arrays describes the i-th store. The cluster starts out cleared and is
    // filled from its first entry, so i is also the position within the cluster.
    int depth[4];
    // Written as raw bits: 3 has two bits, 1 and 2 have one each, and 0 has none. That is why 1
    // and 2 rank equally and the earlier of them goes.
    int bound[4];
    int victim;
    const char* why;
};

TEST_F(TtTest, ReplacementWithinOneGenerationPrefersShallowAndFewerBounds) {
    const ReplaceCase cases[] = {
        {{5, 2, 7, 2}, {3, 3, 3, 3}, 1, "the shallowest, the earlier of two"},
        {{4, 4, 4, 4}, {3, 1, 2, 3}, 1, "at equal depth the fewest bound bits"},
        {{4, 4, 4, 4}, {3, 2, 0, 1}, 2, "no bound at all goes first"},
        {{1, TT_DEPTH_PV, 0, 2}, {3, 0, 3, 3}, 1, "a PV-only entry goes before any searched one"},
        {{9, 9, 9, 9}, {3, 3, 3, 3}, 0, "all equal: the first"},
    };
    uint32_t cluster = C;
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.why);
        cluster += 16;  // clusters that do not overlap the previous case
        for (int i = 0; i < 4; i++) tt_store(key_in(cluster, i), 1, c.depth[i], c.bound[i], 0);
        // The newcomer has only depth 1, yet it must get in even where all four entries have depth
        // 9: the entries are compared with each other, not with the newcomer.
        tt_store(key_in(cluster, 9), 2, 1, BOUND_EXACT, 0);
        EXPECT_TRUE(found(key_in(cluster, 9)));
        // Checks all four, so that a store that removed a second entry would fail too.
        for (int i = 0; i < 4; i++) EXPECT_EQ(found(key_in(cluster, i)), i != c.victim) << "entry " << i;
    }
}

TEST_F(TtTest, OverlappingClustersShareEntries) {
    // Cluster C+1 covers entries C+1..C+4, three of them shared with cluster C.
    for (uint32_t n = 0; n < 4; n++) tt_store(key_in(C, n), 1, 10, BOUND_EXACT, 0);
    // Entries C+1 to C+3 are taken, so this goes to the cleared C+4, outside cluster C.
    tt_store(key_in(C + 1, 0), 1, 1, BOUND_EXACT, 0);
    EXPECT_TRUE(found(key_in(C + 1, 0)));
    EXPECT_TRUE(found(key_in(C, 0))) << "entry C is outside cluster C+1";
    int survivors = 0;
    for (uint32_t n = 1; n < 4; n++) survivors += found(key_in(C, n));
    EXPECT_EQ(survivors, 3) << "cluster C+1 still had its cleared entry C+4";
    // The cluster now holds three entries of depth 10 and one of depth 1 at C+4, and that last one
    // is replaced.
    tt_store(key_in(C + 1, 1), 1, 1, BOUND_EXACT, 0);
    survivors = 0;
    for (uint32_t n = 1; n < 4; n++) survivors += found(key_in(C, n));
    EXPECT_EQ(survivors, 3) << "the shallow newcomer C+1/0 is the cheapest entry";
    EXPECT_TRUE(found(key_in(C + 1, 1)));
    EXPECT_FALSE(found(key_in(C + 1, 0)));
}

TEST_F(TtTest, EqualCandidatesGoToTheEarliestEntry) {
    // A lands on the first entry of cluster C, which is the last entry of
    // cluster C-3; filling C-3 with deeper results then pushes A out. Had A
    // gone to a later entry of C it would lie outside C-3 and survive.
    uint64_t a = key_in(C, 0);
    tt_store(a, 1, 1, BOUND_EXACT, 0);
    // Three cleared entries, C-3 to C-1, take these stores, so A at entry C is not touched yet.
    for (uint32_t n = 0; n < 3; n++) tt_store(key_in(C - 3, n), 1, 10, BOUND_EXACT, 0);
    EXPECT_TRUE(found(a));
    // The cluster is full now, and A with depth 1 is the shallowest against three of depth 10.
    tt_store(key_in(C - 3, 3), 1, 10, BOUND_EXACT, 0);
    EXPECT_FALSE(found(a));
    for (uint32_t n = 0; n < 4; n++) EXPECT_TRUE(found(key_in(C - 3, n)));
}

// The age is the number of generations gone by, counted modulo 16. At generation 5, number 4 is 1
// old, while number 6 gives 5 - 6 = -1 and thus 15. After 15 the count wraps to 0, where number 15
// is 1 old.
TEST_F(TtTest, GenerationsAndAges) {
    tt_set_generation(5);
    EXPECT_EQ(trans_table.generation, 5);
    EXPECT_EQ(trans_table.generation_age[5], 0);
    EXPECT_EQ(trans_table.generation_age[4], 1);
    EXPECT_EQ(trans_table.generation_age[6], 15);
    EXPECT_EQ(trans_table.generation_age[0], 5);
    tt_set_generation(15);
    tt_next_generation();
    EXPECT_EQ(trans_table.generation, 0);
    EXPECT_EQ(trans_table.generation_age[15], 1);
}

TEST_F(TtTest, FreshCountCountsEntriesNewToThisSearch) {
    // Starting a generation sets the count back to 0; from then on an entry counts once, at its
    // first store in that generation.
    tt_next_generation();
    EXPECT_EQ(trans_table.fresh_count.load(), 0);
    uint64_t a = key_in(C, 0), b = key_in(C, 1);
    tt_store(a, 1, 3, BOUND_EXACT, 0);
    tt_store(a, 1, 4, BOUND_EXACT, 0);  // same entry, same search
    tt_store(b, 1, 1, BOUND_EXACT, 0);
    EXPECT_EQ(trans_table.fresh_count.load(), 2);
    tt_next_generation();
    EXPECT_EQ(tt_usage(), 0.0) << "0 right after a search starts";
    tt_store(a, 1, 1, BOUND_EXACT, 0);  // a deeper old entry refreshed: counts too
    EXPECT_EQ(trans_table.fresh_count.load(), 1);
    // Usage is in permill of all entries, the three spare ones included: 1000 / 65539, about
    // 0.015.
    EXPECT_DOUBLE_EQ(tt_usage(), 1000.0 / trans_table.entry_count);
}

// Fills the table with pseudo-random keys, four stores per entry on average. An entry counted
// twice in one generation would push the figure beyond 1000.
TEST_F(TtTest, HashfullStaysWithinAPermill) {
    tt_next_generation();
    // The shift and xor steps need a nonzero start, since zero would stay zero for good.
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (unsigned n = 0; n < 4 * trans_table.entry_count; n++) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        tt_store(x, 1, static_cast<int>(n % 20), BOUND_EXACT, 0);
        // Sampled every 4096 stores, so the range is checked while the table fills and not just at
        // the end.
        if (n % 4096 == 0) {
            double u = tt_usage();
            ASSERT_GE(u, 0.0);
            ASSERT_LE(u, 1000.0);
        }
    }
    EXPECT_GT(tt_usage(), 950.0);
    EXPECT_LE(tt_usage(), 1000.0);
}

// Three bands, the same for both signs. From 29745 on the height is added: 29745 at 3 is stored as
// 29748. From 3001 a won score grows by 40 per ply: 20000 at 100 is stored as 24000. Up to 3000
// the value stays as it is. 29744 is also left alone at height 9, where 40 per ply would give
// 30104.
TEST(TtScores, ConversionBands) {
    struct Case {
        // `v` is the score as seen at height `h`, and `table` is the form it is stored in.
        int v, h, table;
    };
    const Case cases[] = {
        {29999, 1, 30000},  {29745, 3, 29748},   {29744, 9, 29744},    {29743, 0, 29743},   {3001, 2, 3081},
        {3000, 5, 3000},    {0, 40, 0},          {-3000, 5, -3000},    {-3001, 2, -3081},   {-29744, 9, -29744},
        {-29745, 3, -29748}, {-29998, 2, -30000}, {20000, 100, 24000}, {-15000, 10, -15400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score_to_tt(c.v, c.h), c.table) << c.v << " at " << c.h;
        EXPECT_EQ(score_from_tt(c.table, c.h), c.v) << c.v << " at " << c.h;
    }
}

TEST(TtScores, ReadAtAnotherHeight) {
    // A mate moves by the height difference, a won score by 40 per ply of it.
    EXPECT_EQ(score_from_tt(score_to_tt(29990, 4), 6), 29988);
    // Stored as -29994 at height 4; at height 1 it reads -29994 + 1 = -29993.
    EXPECT_EQ(score_from_tt(score_to_tt(-29990, 4), 1), -29993);
    // Stored as 10000 + 2 * 40 = 10080; at height 5 it reads 10080 - 5 * 40 = 9880.
    EXPECT_EQ(score_from_tt(score_to_tt(10000, 2), 5), 9880);
    EXPECT_EQ(score_from_tt(score_to_tt(-10000, 2), 5), -9880);
    // Inside the 3000 band the height makes no difference.
    EXPECT_EQ(score_from_tt(score_to_tt(1234, 2), 50), 1234);
}

TEST(TtScores, WonScoreNeverTurnsIntoAMate) {
    // Pushed 40 per ply, a high won score would leave the won band: read back
    // it would be a mate, and far enough out it no longer fits 16 bits.
    for (int v : {29000, 29743, 25000, 3001})
        for (int h : {1, 30, 100, 255}) {
            // 29000 at height 30 would become 29000 + 1200 = 30200, beyond the mate bound, so such
            // a score has to be held below it.
            int t = score_to_tt(v, h);
            EXPECT_LT(t, VALUE_MATE_BOUND) << v << " at " << h;
            EXPECT_GT(score_to_tt(-v, h), -VALUE_MATE_BOUND) << -v << " at " << h;
            int back = score_from_tt(t, h);
            // A score that was held back loses part of its margin when read at the same height, so
            // it may come out lower than `v` but must not come out higher.
            EXPECT_LE(back, v);
            EXPECT_GT(back, VALUE_BITBASE_BAND) << "still a won score";
            // A lost score has to mirror the won one exactly, including where it is held back.
            EXPECT_EQ(score_from_tt(score_to_tt(-v, h), h), -back);
        }
}

// Adds the start position to the table fixture, for tests that store whole lines with tt_store_pv.
class TtPvTest : public TtTest {
  protected:
    Board b;
    void SetUp() override {
        TtTest::SetUp();
        // The static flag makes the tables and keys get built once for all tests of this fixture.
        // That has to happen before board_from_fen sets up a position with its key.
        static bool tables_ready = false;
        if (!tables_ready) {
            tables_init();
            keys_init();
            tables_ready = true;
        }
        board_from_fen(b, START_FEN);
    }
    // The keys of the positions before each move of the line.
    std::vector<uint64_t> keys_along(const std::vector<Move>& line) {
        // Plays the line on a copy, so `b` stays at the start position.
        Board c = b;
        std::vector<uint64_t> keys;
        for (Move m : line) {
            // Taken before the move is made, so keys[i] belongs to the position in which line[i]
            // is played. The position after the last move gets no key.
            keys.push_back(c.key);
            UndoRecord u;
            move_make(c, m, u);
        }
        return keys;
    }
};

TEST_F(TtPvTest, StoresEachMoveAtItsPositionAndLeavesTheBoardAlone) {
    Board c = b;
    Move e4 = move_parse("e2e4", c);
    UndoRecord u;
    move_make(c, e4, u);
    // Parsed on the board after e2e4, since each move is read in the position where it is played.
    // One undo record serves for all, as nothing is taken back here.
    Move e5 = move_parse("e7e5", c);
    move_make(c, e5, u);
    Move nf3 = move_parse("g1f3", c);
    std::vector<Move> line = {e4, e5, nf3};
    std::vector<uint64_t> keys = keys_along(line);
    Move pv[] = {e4, e5, nf3, MOVE_NONE};

    tt_next_generation();
    uint64_t key_before = b.key;
    int squares_before[256];
    // The size of the copy sets how many bytes are read from the board, so its type and length
    // have to match `b.square`.
    std::memcpy(squares_before, b.square, sizeof squares_before);
    tt_store_pv(pv, b);
    EXPECT_EQ(b.key, key_before);
    EXPECT_EQ(std::memcmp(squares_before, b.square, sizeof squares_before), 0);
    // Three moves touch three different positions, each counted as new to this generation.
    EXPECT_EQ(trans_table.fresh_count.load(), 3);
    for (size_t i = 0; i < line.size(); i++) {
        TtHit hit = probe(keys[i]);
        EXPECT_EQ(hit.move, line[i]);
        // With such a low depth, an ordinary search result is deep enough to replace the entry.
        EXPECT_EQ(hit.depth, -127);
        EXPECT_EQ(hit.bound, BOUND_NONE) << "a PV entry must never cut the search";
        EXPECT_EQ(hit.value, -30000);
    }
}

TEST_F(TtPvTest, SearchedEntryKeepsItsResultAndMove) {
    Move e4 = move_parse("e2e4", b), d4 = move_parse("d2d4", b);
    tt_store(b.key, MOVE_NONE, 6, BOUND_EXACT, 33);
    Move pv[] = {e4, MOVE_NONE};
    tt_store_pv(pv, b);
    TtHit hit = probe(b.key);
    EXPECT_EQ(hit.move, e4) << "an entry without a move takes the PV move";
    EXPECT_EQ(hit.depth, 6);
    EXPECT_EQ(hit.bound, BOUND_EXACT);
    EXPECT_EQ(hit.value, 33);
    Move other[] = {d4, MOVE_NONE};
    // The entry already has e4 and depth 6, so the PV store, being shallower, has nothing to add.
    tt_store_pv(other, b);
    EXPECT_EQ(probe(b.key).move, e4) << "a searched entry keeps its own move";
}

TEST_F(TtPvTest, PvOnlyEntryTakesTheNewMoveAndAnySearchReplacesIt) {
    Move e4 = move_parse("e2e4", b), d4 = move_parse("d2d4", b);
    Move first[] = {e4, MOVE_NONE}, second[] = {d4, MOVE_NONE};
    tt_store_pv(first, b);
    // Both stores have the same PV depth, and equal depth replaces, so d4 takes the place of e4.
    tt_store_pv(second, b);
    EXPECT_EQ(probe(b.key).move, d4);
    // Depth 0 already beats the PV entry and sets its own bound and value, but without a move it
    // leaves d4 in place.
    tt_store(b.key, MOVE_NONE, 0, BOUND_UPPER, -5);
    TtHit hit = probe(b.key);
    EXPECT_EQ(hit.move, d4);
    EXPECT_EQ(hit.depth, 0);
    EXPECT_EQ(hit.bound, BOUND_UPPER);
    EXPECT_EQ(hit.value, -5);
}

TEST_F(TtPvTest, NullMoveEndsTheLine) {
    Move e4 = move_parse("e2e4", b);
    Board c = b;
    UndoRecord u;
    move_make(c, e4, u);
    // d2d4 stands behind the null move only to show that nothing from there on is stored: the
    // position after e2e4, held in `c`, must remain unknown.
    Move pv[] = {e4, MOVE_NULL, move_parse("d2d4", b), MOVE_NONE};
    tt_store_pv(pv, b);
    EXPECT_EQ(probe(b.key).move, e4);
    EXPECT_FALSE(found(c.key));
    Move empty[] = {MOVE_NONE};
    // The first line left an entry for the start position, so the table must be cleared before an
    // empty line can be shown to store nothing.
    tt_clear();
    tt_store_pv(empty, b);
    EXPECT_FALSE(found(b.key));
}
