// The operating-system layer: input polling on pipes and terminals, whole-line
// output, clocks, library loading and the thread primitives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

// Puts `fd` in place of standard input (or output) for the lifetime of the
// object and restores the original afterwards.
struct FdSwap {
    int target, saved;
    FdSwap(int fd, int target_fd) : target(target_fd), saved(dup(target_fd)) { dup2(fd, target_fd); }
    ~FdSwap() {
        dup2(saved, target);
        close(saved);
    }
};

}  // namespace

TEST(PlatformStdin, PipeReportsDataAndClosedWriterButNotAnEmptyPipe) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    {
        FdSwap swap(p[0], 0);
        EXPECT_FALSE(platform_stdin_readable());  // empty and still open: a read would block
        ASSERT_EQ(write(p[1], "x", 1), 1);
        EXPECT_TRUE(platform_stdin_readable());
        char c;
        ASSERT_EQ(read(0, &c, 1), 1);
        EXPECT_FALSE(platform_stdin_readable());
        close(p[1]);
        // The writer has gone: "readable", so the next read meets end of input.
        EXPECT_TRUE(platform_stdin_readable());
        EXPECT_EQ(read(0, &c, 1), 0);
    }
    close(p[0]);
}

TEST(PlatformStdin, TerminalReportsATypedLine) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminal available";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    {
        FdSwap swap(slave, 0);
        EXPECT_FALSE(platform_stdin_readable());
        ASSERT_EQ(write(master, "isready\n", 8), 8);
        bool seen = false;
        // The line discipline passes the line on asynchronously, through a
        // kernel worker that a busy machine may keep waiting.
        const double give_up = platform_monotonic_seconds() + 30.0;
        while (!seen && platform_monotonic_seconds() < give_up) {
            seen = platform_stdin_readable();
            if (!seen) usleep(5000);
        }
        EXPECT_TRUE(seen);
    }
    close(slave);
    close(master);
}

TEST(PlatformStdout, LongLineArrivesWholeAndInOrderOnANonBlockingPipe) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    // Non-blocking and larger than the pipe: forces partial writes and EAGAIN.
    fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
    std::string line(300000, 'a');
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 26);
    line += '\n';
    std::string got;
    std::thread reader([&] {
        char chunk[4096];
        ssize_t n;
        while ((n = read(p[0], chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<size_t>(n));
    });
    {
        FdSwap swap(p[1], 1);
        platform_write_stdout(line.data(), line.size());
    }
    close(p[1]);
    reader.join();
    close(p[0]);
    EXPECT_EQ(got, line);
}

TEST(PlatformClock, ClocksAdvance) {
    double wall = platform_monotonic_seconds();
    double cpu = platform_cpu_seconds();
    volatile double sink = 0;
    while (platform_monotonic_seconds() - wall < 0.05) sink = sink + 1;
    EXPECT_GE(platform_monotonic_seconds() - wall, 0.05);
    EXPECT_GT(platform_cpu_seconds(), cpu);  // the busy loop burnt processor time
    EXPECT_GE(cpu, 0.0);
}

TEST(PlatformLibrary, MissingLibraryAndSymbol) {
    EXPECT_EQ(platform_library_open("/nonexistent/egbbdll.dll"), nullptr);
    platform_library_close(nullptr);  // harmless
}

TEST(PlatformSemaphore, EarlyPostsAreKept) {
    PlatformSemaphore* s = platform_semaphore_create();
    platform_semaphore_post(s);
    platform_semaphore_post(s);
    // Both posts arrived before anyone waited; neither wait may block.
    platform_semaphore_wait(s);
    platform_semaphore_wait(s);
    std::atomic<int> woke{0};
    std::thread waiter([&] {
        platform_semaphore_wait(s);
        woke = 1;
    });
    usleep(20000);
    EXPECT_EQ(woke.load(), 0);  // no post left: the waiter parks
    platform_semaphore_post(s);
    waiter.join();
    EXPECT_EQ(woke.load(), 1);
    platform_semaphore_destroy(s);
}

TEST(PlatformLock, ExcludesTheOtherThreads) {
    // A read-modify-write of a plain counter with a pause in the middle: the
    // threads lose increments unless the lock keeps them apart. Locks live
    // until process exit, as the engine's own does, so it is kept in a static.
    static PlatformLock* lock = platform_lock_create();
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 2000; i++) {
            platform_lock_enter(lock);
            long seen = counter;
            if (i % 100 == 0) platform_yield();
            counter = seen + 1;
            platform_lock_leave(lock);
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(counter, 6000);
}

namespace {

// Uses 64 KB of stack per level: 256 levels overflow the default 8 MB stack.
int deep(int depth) {
    volatile char frame[64 * 1024];
    frame[0] = static_cast<char>(depth);
    frame[sizeof frame - 1] = 1;
    if (depth == 0) return frame[0] + frame[sizeof frame - 1];
    return deep(depth - 1) + frame[0] - static_cast<char>(depth);
}

struct StackJob {
    int depth;
    int result;
    PlatformSemaphore* done;
};

void stack_body(void* p) {
    StackJob* job = static_cast<StackJob*>(p);
    job->result = deep(job->depth);
    if (job->done != nullptr) platform_semaphore_post(job->done);
}

}  // namespace

TEST(PlatformThread, ExplicitStackSizeIsHonoured) {
    // 256 frames of 64 KB: 16 MB of stack on a 64 MB thread.
    StackJob job{256, 0, nullptr};
    platform_run_on_stack(stack_body, &job, 64u << 20);
    EXPECT_EQ(job.result, 1);

    StackJob detached{256, 0, platform_semaphore_create()};
    ASSERT_TRUE(platform_thread_start(stack_body, &detached, 64u << 20));
    platform_semaphore_wait(detached.done);
    EXPECT_EQ(detached.result, 1);
    platform_semaphore_destroy(detached.done);
}

// The table's memory starts on a large-page boundary (else the kernel cannot
// back it with large pages) and every byte of the asked size, also an odd
// size, is there to be written.
TEST(PlatformMemory, LargeTableIsAlignedAndWholeForEverySize) {
    for (size_t bytes : {size_t{1}, size_t{4096}, (size_t{2} << 20) + 16, size_t{17} << 20}) {
        auto* p = static_cast<unsigned char*>(platform_large_alloc(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (uintptr_t{2} << 20), 0u) << bytes;
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[bytes - 1], 0xA5) << bytes;
        platform_large_free(p);
    }
}
