// The book end to end, through the programs as a GUI drives them: the book
// reply, the searches that must not use the book, the options that open and
// close it, and book files that are broken or change between searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "book_fixture.h"
#include "support/engine_setup.h"

namespace {

namespace fs = std::filesystem;

const std::vector<Record> START_BOOK = {{BOOK_START_KEY, record_move("e2e4"), 1}};

void expect_legal_from_start(const std::vector<std::string>& reply, const std::vector<std::string>& moves = {}) {
    std::string best = bestmove_of(reply);
    ASSERT_FALSE(best.empty()) << "no bestmove";
    EXPECT_TRUE(book_test_legal(book_test_board(START_FEN, moves), best)) << best;
}

// The default "BookFile" is looked up in the working directory, where GUIs
// start their engines; a book hit costs no search on any thread.
TEST(BookEngine, DefaultBookInTheWorkingDirectoryAnswersAtOnce) {
    for (const char* program : {"brenk2", "brenk16"}) {
        BookSession s;
        write_book(s.sandbox.file("performance.bin"), START_BOOK);
        ASSERT_TRUE(s.start(program));
        EXPECT_TRUE(s.holds_open(s.sandbox.file("performance.bin"))) << program;
        s.send("position startpos");
        std::vector<std::string> reply = s.go();
        EXPECT_EQ(book_reply_move(reply), "e2e4") << program;
        s.send("position startpos moves e2e4");
        reply = s.go("go depth 3");
        EXPECT_TRUE(searched(reply)) << program << ": out of book";
    }
}

// Analysis and pondering never take a book move: the search runs until "stop".
TEST(BookEngine, InfiniteAndPonderSearchDespiteTheBook) {
    BookSession s;
    write_book(s.sandbox.file("performance.bin"), START_BOOK);
    ASSERT_TRUE(s.start());
    for (const char* go : {"go infinite", "go ponder wtime 60000 btime 60000"}) {
        s.send("position startpos");
        s.send(go);
        std::string line;
        std::vector<std::string> seen;
        ASSERT_TRUE(engine_wait_for(s.e, "info depth 2 ", line, 30.0, &seen)) << go;
        s.send("stop");
        ASSERT_TRUE(engine_wait_for(s.e, "bestmove", line, 30.0, &seen)) << go;
        EXPECT_TRUE(searched(seen)) << go;
    }
    s.send("position startpos");
    EXPECT_EQ(book_reply_move(s.go()), "e2e4");
}

// A GUI that analyses says so with "UCI_AnalyseMode": every search is then a
// search, whatever its limits (ChessX analyses with "go movetime"), while the
// book stays open for the games played after it.
TEST(BookEngine, AnalyseModeSearchesDespiteTheBook) {
    test_engine_once();
    BookSession s;
    const std::string book = s.sandbox.file("performance.bin");
    write_book(book, START_BOOK);
    ASSERT_TRUE(s.start());
    s.send("setoption name UCI_AnalyseMode value true");
    s.send("position startpos");
    for (const char* go : {"go movetime 300", "go wtime 3000 btime 3000", "go depth 3"}) {
        std::vector<std::string> reply = s.go(go);
        EXPECT_TRUE(searched(reply)) << go;
        expect_legal_from_start(reply);
    }
    EXPECT_TRUE(s.holds_open(book));
    s.send("setoption name UCI_AnalyseMode value false");
    EXPECT_EQ(book_reply_move(s.go("go movetime 300")), "e2e4");
}

// With "searchmoves" the book's move is played only when it is listed;
// otherwise the listed moves are searched.
TEST(BookEngine, SearchmovesTakesTheBookMoveOnlyWhenListed) {
    BookSession s;
    write_book(s.sandbox.file("performance.bin"), START_BOOK);
    ASSERT_TRUE(s.start());
    s.send("position startpos");
    std::vector<std::string> reply = s.go("go wtime 3000 btime 3000 searchmoves d2d4 g1f3");
    EXPECT_TRUE(searched(reply));
    std::string best = bestmove_of(reply);
    EXPECT_TRUE(best == "d2d4" || best == "g1f3") << best;
    EXPECT_EQ(book_reply_move(s.go("go wtime 3000 btime 3000 searchmoves g1f3 e2e4")), "e2e4");
}

// A setoption of "OwnBook" or "BookFile" reopens the book, so switching
// "OwnBook" off releases the file at once and switching it on, or naming
// another file, takes effect before the next search.
TEST(BookEngine, OptionsOpenAndCloseTheBook) {
    BookSession s;
    const std::string book = s.sandbox.file("performance.bin");
    const std::string other = s.sandbox.file("other book.bin");
    write_book(book, START_BOOK);
    write_book(other, {{BOOK_START_KEY, record_move("d2d4"), 1}});
    ASSERT_TRUE(s.start());
    s.send("position startpos");

    s.send("setoption name OwnBook value false");
    s.sync();
    EXPECT_FALSE(s.holds_open(book));
    EXPECT_TRUE(searched(s.go("go depth 3")));

    s.send("setoption name OwnBook value true");
    s.sync();
    EXPECT_TRUE(s.holds_open(book));
    EXPECT_EQ(book_reply_move(s.go()), "e2e4");

    s.send("setoption name BookFile value " + other);
    s.sync();
    EXPECT_FALSE(s.holds_open(book));
    EXPECT_TRUE(s.holds_open(other));
    EXPECT_EQ(book_reply_move(s.go()), "d2d4");

    // An unrelated option keeps the book as it was opened: a file put in its
    // place meanwhile is read only once the book is named again.
    write_book(s.sandbox.file("new.bin"), {{BOOK_START_KEY, record_move("g1f3"), 1}});
    fs::rename(s.sandbox.file("new.bin"), other);
    s.send("setoption name Material value 100");
    EXPECT_EQ(book_reply_move(s.go()), "d2d4");
    s.send("setoption name OwnBook value true");
    EXPECT_EQ(book_reply_move(s.go()), "g1f3");

    s.send("setoption name BookFile value missing.bin");
    s.sync();
    EXPECT_FALSE(s.holds_open(other));
    EXPECT_TRUE(searched(s.go("go depth 3")));
}

// A broken book, or one rewritten, replaced or deleted between two searches,
// never ends the engine: each search plays a legal book move or searches.
TEST(BookEngine, BrokenOrChangingBookFiles) {
    test_engine_once();
    BookSession s;
    const std::string book = s.sandbox.file("performance.bin");
    std::mt19937 random(11);
    std::string noise;
    for (int i = 0; i < 16 * 500 + 9; i++) noise.push_back(static_cast<char>(random()));
    write_bytes(book, noise);
    ASSERT_TRUE(s.start());

    std::vector<std::vector<std::string>> lines = {{}, {"e2e4"}, {"d2d4", "d7d5"}};
    auto search_each = [&](const char* stage) {
        for (const auto& line : lines) {
            std::string text = "position startpos";
            if (!line.empty()) text += " moves";
            for (const std::string& m : line) text += " " + m;
            s.send(text);
            std::vector<std::string> reply = s.go("go depth 2");
            SCOPED_TRACE(stage);
            expect_legal_from_start(reply, line);
        }
    };
    search_each("random bytes");
    std::vector<Record> records(200, Record{BOOK_START_KEY, record_move("e2e4"), 1});
    write_book(book, records);
    search_each("a sorted book");
    write_bytes(book, noise.substr(0, 37));  // rewritten in place, shorter
    search_each("rewritten shorter");
    write_book(s.sandbox.file("new.bin"), {{BOOK_START_KEY, record_move("g1f3"), 1}});
    fs::rename(s.sandbox.file("new.bin"), book);
    search_each("replaced");
    fs::remove(book);
    search_each("deleted");
    s.send("setoption name OwnBook value true");
    search_each("reloaded while missing");
    EXPECT_TRUE(s.e.err_text.empty()) << s.e.err_text;
}

}  // namespace
