// Utilities: line input limits, whole-line output from many threads, text
// helpers, stopwatches, fatal errors and the book's random draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "base/util.h"
#include "base/text.h"
#include "base/timer.h"


namespace {

// Everything written to file descriptor 1 while the object lives.
struct StdoutCapture {
    // The reader thread drains end 0. End 1 is closed once descriptor 1 refers to it, so
    // descriptor 1 is then the pipe's only write end.
    int pipe_fd[2];
    int saved;
    // Filled by the reader thread alone, without a lock, so it may be read only after the join in
    // finish().
    std::string text;
    std::thread reader;

    // The pipe is drained by its own thread because it holds a limited number of bytes: with
    // nobody reading, a test that prints more than that would block in its write.
    StdoutCapture() {
        EXPECT_EQ(pipe(pipe_fd), 0);
        saved = dup(1);
        dup2(pipe_fd[1], 1);
        // A second write end left open would keep read() from reporting end of file, and the join
        // in finish() would wait forever.
        close(pipe_fd[1]);
        reader = std::thread([this] {
            char chunk[4096];
            ssize_t n;
            while ((n = read(pipe_fd[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
        });
    }
    // Must be called exactly once, before the object is destroyed: destroying a std::thread that
    // is still joinable terminates the program, and a second join throws.
    std::string finish() {
        dup2(saved, 1);  // closes the last write end: the reader sees end of file
        close(saved);
        reader.join();
        close(pipe_fd[0]);
        return text;
    }
};

// The bytes go in by count and unchanged, so carriage returns survive. The rewind is needed
// between writing and reading the same stream, and the temporary file vanishes when the caller
// closes it.
FILE* file_with(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

}  // namespace

TEST(ReadLine, LimitsLineEndsAndEndOfInput) {
    const int size = 65536;
    std::vector<char> buffer(size);
    std::string exact(65535, 'a');
    std::string longer(70000, 'b');
    // Six lines give eight reads, since the 65535 and the 70000 character lines take two each.
    FILE* f = file_with(exact + "\n" + "\n" + "go\r\n" + "a\rb\r\r\n" + longer + "\n" + "tail\r");
    std::vector<std::string> got;
    while (my_file_read_line(f, buffer.data(), size)) got.push_back(buffer.data());
    std::fclose(f);
    ASSERT_EQ(got.size(), 8u);
    // 65535 characters fill the buffer: the line feed comes back alone.
    EXPECT_EQ(got[0], exact);
    EXPECT_EQ(got[1], "");
    EXPECT_EQ(got[2], "");           // the empty line
    EXPECT_EQ(got[3], "go");         // CR-LF ends a line as LF does
    EXPECT_EQ(got[4], "a\rb\r");     // one carriage return only, and only at the end
    EXPECT_EQ(got[5], longer.substr(0, 65535));
    // 70000 - 65535 leaves 4465 characters for this read.
    EXPECT_EQ(got[6], longer.substr(65535));  // the rest is the next line
    EXPECT_EQ(got[7], "tail");       // a last line without its line feed, CR and all
}

TEST(ReadLine, ReadErrorIsFatal) {
    // The statement runs in a child process, so its exit does not end the test run; the pattern is
    // anchored at both ends and so covers all of standard error.
    EXPECT_EXIT(
        {
            FILE* f = std::fopen("/dev/null", "w");  // reading a write-only stream fails
            char buffer[16];
            my_file_read_line(f, buffer, sizeof buffer);
        },
        testing::ExitedWithCode(1), "^my_file_read_line\\(\\): fgets\\(\\): Bad file descriptor\n$");
}

TEST(UciSend, OneWholeLinePerCallEvenFromManyThreads) {
    StdoutCapture out;
    // The thread number is printed as one digit, so the length check below holds for at most ten
    // threads.
    const int threads = 8, lines = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; t++) {
        senders.emplace_back([t] {
            std::string body(3000, static_cast<char>('a' + t));
            for (int i = 0; i < lines; i++) uci_send("%d %s", t, body.c_str());
        });
    }
    for (std::thread& s : senders) s.join();
    std::string text = out.finish();
    size_t start = 0;
    int count = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        ASSERT_NE(lf, std::string::npos);
        std::string line = text.substr(start, lf - start);
        // One digit, one space and 3000 letters make 3002.
        ASSERT_EQ(line.size(), 3002u) << "line " << count << " was split or merged";
        char mark = line[2];
        // A foreign letter anywhere in the body means two threads' output was mixed. The next
        // check ties the letter to the printed number: thread 3 sends 'd', and '0' + 3 is '3'.
        EXPECT_EQ(line.find_first_not_of(mark, 2), std::string::npos);
        EXPECT_EQ(line[0], '0' + (mark - 'a'));
        start = lf + 1;
        count++;
    }
    EXPECT_EQ(count, threads * lines);
}

TEST(UciSend, OverlongTextIsCutTo4095CharactersAndStillEndsItsLine) {
    StdoutCapture out;
    std::string body(5000, 'z');
    uci_send("%s", body.c_str());
    uci_send("%s", "");
    uci_send("info %d", 7);
    // The 905 characters cut off are dropped, not carried into the next call, and an empty text
    // still gives a line of its own.
    EXPECT_EQ(out.finish(), std::string(4095, 'z') + "\n" + "\n" + "info 7\n");
}

TEST(Text, Comparisons) {
    struct Case {
        const char* a;
        const char* b;
        bool equal, equal_nocase;
    };
    const Case cases[] = {
        {"uci", "uci", true, true},
        {"UCI", "uci", false, true},
        {"HASH", "Hash", false, true},
        {"Hash ", "Hash", false, false},
        {"Hash", "Has", false, false},
        {"", "", true, true},
        {"bitbases path", "Bitbases Path", false, true},
        {"\xC4", "\xE4", false, false},  // only plain letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(text_equal_nocase(c.a, c.b), c.equal_nocase) << c.a << " / " << c.b;
    }
}

TEST(Text, AssignReplacesWithAFreshCopy) {
    char* value = nullptr;
    text_assign(&value, "first");
    EXPECT_STREQ(value, "first");
    char source[] = "second";
    text_assign(&value, source);
    source[0] = 'X';  // the stored text is a copy
    EXPECT_STREQ(value, "second");
    // Source and destination are the same storage here, so releasing the old text before copying
    // it would read freed memory.
    text_assign(&value, value);  // assigning the current text to itself
    EXPECT_STREQ(value, "second");
    text_assign(&value, "");
    EXPECT_STREQ(value, "");
    mem_free(value);
}

TEST(Timer, ClearedIsZeroAndRunningAdvances) {
    Timer t;
    // Started first so that the clear has a running timer to reset.
    timer_start(t);
    timer_clear(t);
    EXPECT_EQ(timer_real_seconds(t), 0.0);
    EXPECT_EQ(timer_cpu_seconds(t), 0.0);
    EXPECT_FALSE(t.running);
    timer_start(t);
    EXPECT_TRUE(t.running);
    double first = timer_real_seconds(t);
    // Volatile keeps the compiler from dropping the additions. The loop spins rather than sleeps
    // because only work done moves the CPU time checked below.
    volatile double sink = 0;
    while (timer_real_seconds(t) < 0.02) sink = sink + 1;
    EXPECT_GE(first, 0.0);
    EXPECT_GT(timer_real_seconds(t), first);
    EXPECT_GT(timer_cpu_seconds(t), 0.0);
    EXPECT_GE(now_real(), t.start_real);  // the wall clock never runs backwards
}

TEST(Fatal, MessageOnStandardErrorAndExitCodeOne) {
    EXPECT_EXIT(fatal_error("parse_go(): missing argument\n"), testing::ExitedWithCode(1),
                "^parse_go\\(\\): missing argument\n$");
    EXPECT_EXIT(fatal_error("board_from_fen(): bad FEN (pos=%d)\n", 12), testing::ExitedWithCode(1),
                "^board_from_fen\\(\\): bad FEN \\(pos=12\\)\n$");
}

TEST(Fatal, AllocationFailure) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator aborts on impossible sizes before malloc can fail";
#else
    // Half the range of size_t is more than malloc can supply, so it returns null and sets the
    // error whose text the pattern expects.
    EXPECT_EXIT(my_malloc(static_cast<size_t>(-1) / 2), testing::ExitedWithCode(1),
                "^my_malloc\\(\\): malloc\\(\\): Cannot allocate memory\n$");
    void* p = my_malloc(0);  // a zero size is no failure
    // C lets malloc(0) return null, so a plain null test on its result could take a zero size for
    // a failure.
    EXPECT_NE(p, nullptr);
    mem_free(p);
#endif
}

TEST(Random, DrawsStayIn15BitsAndFollowTheSeed) {
    random_seed(12345);
    std::vector<int> first;
    int highest = 0;
    for (int i = 0; i < 20000; i++) {
        int r = random_draw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        if (r > highest) highest = r;
        if (i < 16) first.push_back(r);
    }
    // With even draws about one in twelve exceeds 30000, so 20000 draws without one would point to
    // a narrower range.
    EXPECT_GT(highest, 30000);  // the whole range is used
    random_seed(12345);
    // Seeding must reset the whole state: the 20000 draws made in between may not affect the 16
    // repeated here.
    for (int expected : first) EXPECT_EQ(random_draw(), expected);
}
