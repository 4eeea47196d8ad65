// Probes from many threads at once give the answers of one thread, no probe
// allocates, and the host's exit does not pull the tables from under a probe:
// the search calls the library from every thread and must not meet a wrong
// answer, a call into the allocator, or freed tables.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "alloc_count.h"
#include "bitbase/egbb.h"
#include "egbb_score.h"
#include "fixture.h"
#include "reference.h"
#include "support/engine_setup.h"
#include "support/timing.h"

using namespace egbblib;

namespace {

// The tablebase library goes wrong only while two threads are inside it at
// once, so the threads probe positions nobody has asked about since a reload
// (each thread its own), with a cache large enough to hold every block: no
// probe is answered from the answer table and none waits for the disk. On
// two busy cores a round of this meets a few dozen wrong answers without the
// lock around the probe; a few rounds make that certain. A sanitized build,
// there for what its checks see in the library's own code, probes far less:
// its lock is slow enough that sixteen threads queueing for it on two busy
// cores take a minute over the full count.
constexpr int THREADS = 16;
constexpr int PER_THREAD = BUILD_OPTIMISED ? 10000 : 2500;
constexpr int ROUNDS = BUILD_OPTIMISED ? 4 : 1;
constexpr long CACHE_BYTES = 16L << 20;

struct Sample {
    RefPosition position;
    int expected;  // the answer of a probe from one thread alone
};

std::vector<Sample> random_positions(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Sample> out;
    for (int i = 0; i < count; i++) out.push_back({ref_random_position(rng), EGBB_NO_ANSWER});
    return out;
}

bool probe(const Sample& s, int& score) {
    static thread_local Board b;
    ref_board(b, s.position.man, s.position.index, s.position.black_holds);
    return egbb_probe(b, score);
}

// Fills in the single-thread answers; false if any position had none. That
// one thread's answers are right, the exhaustive test shows.
bool answer_alone(std::vector<Sample>& samples) {
    bool all = true;
    for (Sample& s : samples) all = probe(s, s.expected) && all;
    return all;
}

int wrong_answers(const Sample* samples, int count) {
    int wrong = 0;
    for (int k = 0; k < count; k++) {
        int score = 0;
        if (!probe(samples[k], score) || score != samples[k].expected) wrong++;
    }
    return wrong;
}

}  // namespace

TEST(EgbbProbes, SixteenThreadsAtOnceAnswerAsOneThreadAlone) {
    test_tables_once();
    // Scheme 2: its blocks are the quickest to decode.
    std::vector<Sample> samples = random_positions(THREADS * PER_THREAD, 14);
    TempDir d;
    const std::string dir = d.with_library();
    d.add_tables(2, "gtb2");
    ASSERT_TRUE(binding_load(dir, CACHE_BYTES));
    ASSERT_TRUE(answer_alone(samples));
    for (int round = 0; round < ROUNDS; round++) {
        ASSERT_TRUE(binding_load(dir, CACHE_BYTES)) << "empty caches again";
        std::vector<int> wrong(THREADS, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; t++)
            threads.emplace_back([&, t] { wrong[t] = wrong_answers(&samples[t * PER_THREAD], PER_THREAD); });
        for (std::thread& th : threads) th.join();
        int total = 0;
        for (int w : wrong) total += w;
        EXPECT_EQ(total, 0) << "wrong answers of " << THREADS * PER_THREAD << " in round " << round;
    }
}

TEST(EgbbProbes, NoProbeAllocatesWithTheInstalledSet) {
    if (!EGBB_ALLOC_COUNTED) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    test_tables_once();
    std::vector<Sample> samples = random_positions(20000, 7);
    // The installed layout, every scheme in its own folder: the library takes
    // one whose decoder needs no memory of its own.
    TempDir d;
    const std::string dir = d.with_library();
    for (int scheme = 1; scheme <= 4; scheme++) d.add_tables(scheme, "gtb" + std::to_string(scheme));
    ASSERT_TRUE(binding_load(dir, 1L << 20));
    const long before = alloc_count();
    EXPECT_TRUE(answer_alone(samples));
    EXPECT_EQ(alloc_count() - before, 0);
}

// On Linux a process's exit runs the unload code of its libraries while its
// other threads go on, as the engine's helpers do when "quit" arrives in the
// middle of a search. Each round is a child process that loads the library,
// probes from eight threads and exits under them: it must end with its own
// exit code, not a crash in a probe. The positions outnumber the answer table
// of a 1 MB cache, so that most probes are inside the tablebase probe or
// waiting for it.
TEST(EgbbProbes, ProcessExitUnderProbingThreadsEndsCleanly) {
    test_tables_once();
    constexpr int EXIT_THREADS = 8;
    constexpr int EXIT_PER_THREAD = 5000;
    const std::vector<Sample> samples = random_positions(EXIT_THREADS * EXIT_PER_THREAD, 5);
    TempDir d;
    const std::string dir = d.with_library();
    d.add_tables(4, "gtb4");
    constexpr int ROUNDS = 12;
    for (int round = 0; round < ROUNDS; round++) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (!binding_load(dir, 1L << 20)) _exit(2);
            for (int t = 0; t < EXIT_THREADS; t++)
                std::thread([&samples, t] {
                    for (;;) wrong_answers(&samples[t * EXIT_PER_THREAD], EXIT_PER_THREAD);
                }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + 5 * round));
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "round " << round << ": "
            << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "exit code " + std::to_string(WEXITSTATUS(status)));
    }
}
