// Every legal position of KQK, KRK, KBK, KNK and KPK, with either side to
// move and either colour holding the man, probed through the engine's own
// binding against the reference solver: the win, draw or loss, and the
// distance to mate that the score encodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bitbase/egbb.h"
#include "egbb_score.h"
#include "fixture.h"
#include "reference.h"
#include "support/engine_setup.h"

using namespace egbblib;

namespace {

const char* const MAN_NAME[REF_MEN] = {"KQK", "KRK", "KBK", "KNK", "KPK"};

std::string describe(RefMan man, int index, bool black_holds) {
    char text[128];
    std::snprintf(text, sizeof text, "%s%s index %d (turn %d, kings %d %d, man %d)", MAN_NAME[man],
                  black_holds ? " mirrored" : "", index, index / 262144, (index / 4096) % 64, (index / 64) % 64,
                  index % 64);
    return text;
}

// Probes every `step`-th position of every table; returns the mismatches.
int compare_with_reference(int step) {
    int mismatches = 0;
    Board b;
    for (int m = 0; m < REF_MEN; m++) {
        const RefMan man = static_cast<RefMan>(m);
        for (bool black_holds : {false, true}) {
            for (int i = 0; i < REF_POSITIONS; i += step) {
                if (!ref_board(b, man, i, black_holds)) continue;
                int score = EGBB_NO_ANSWER;
                const bool answered = egbb_probe(b, score);
                const int expected = ref_expected_score(ref_tables()[man], i);
                if (answered && score == expected) continue;
                if (++mismatches <= 5)
                    ADD_FAILURE() << describe(man, i, black_holds) << ": answered " << answered << " score " << score
                                  << ", expected " << expected;
            }
        }
    }
    return mismatches;
}

// The reference must stand on its own: the longest wins are the known mates
// in 10 (queen) and 16 (rook) moves, and a lone minor piece never wins.
void expect_reference_known_facts() {
    const RefTable* t = ref_tables();
    int longest[REF_MEN] = {0, 0, 0, 0, 0};
    int wins[REF_MEN] = {0, 0, 0, 0, 0};
    for (int m = 0; m < REF_MEN; m++)
        for (int i = 0; i < REF_POSITIONS; i++)
            if (t[m].value[i] == REF_WIN) {
                wins[m]++;
                if (t[m].plies[i] > longest[m]) longest[m] = t[m].plies[i];
            }
    EXPECT_EQ(longest[REF_QUEEN], 19);
    EXPECT_EQ(longest[REF_ROOK], 31);
    EXPECT_EQ(wins[REF_BISHOP], 0);
    EXPECT_EQ(wins[REF_KNIGHT], 0);
    EXPECT_GT(wins[REF_PAWN], 0);
}

}  // namespace

// One test, so that the reference is solved once: every position with the
// files of scheme 4, a sample with each of the other schemes.
TEST(EgbbExhaustive, EveryThreeManPositionThroughTheBinding) {
    test_tables_once();
    expect_reference_known_facts();
    for (int scheme = 4; scheme >= 1; scheme--) {
        SCOPED_TRACE("scheme " + std::to_string(scheme));
        TempDir d;
        const std::string dir = d.with_library();
        d.add_tables(scheme, "gtb" + std::to_string(scheme));
        ASSERT_TRUE(binding_load(dir));
        EXPECT_EQ(compare_with_reference(scheme == 4 ? 1 : 97), 0);
    }
}
