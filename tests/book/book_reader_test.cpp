// The book reader in-process on small book files written by the test: the
// record layout, the binary search, the weighted choice, the matching of
// record moves against the legal moves, and files that are broken or change
// under the open book.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "board/move.h"
#include "book/book.h"
#include "book_fixture.h"
#include "support/engine_setup.h"
#include "base/util.h"

namespace {

const char* const CASTLE_FEN_WHITE = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
const char* const CASTLE_FEN_BLACK = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1";

class BookReader : public ::testing::Test {
protected:
    TempDir tmp;
    std::string path;

    void SetUp() override {
        test_engine_once();
        random_seed(20261220);
        path = tmp.file("book.bin");
    }
    void TearDown() override { book_close(); }

    void open_book(const std::vector<Record>& records, const std::string& tail = "") {
        write_book(path, records, tail);
        book_open(path.c_str());
        ASSERT_TRUE(book_is_open());
    }
    static std::string text_of(Move m) {
        if (m == MOVE_NONE) return "";
        char text[8];
        move_format(m, text, sizeof text);
        return text;
    }
    // How often each answer ("" for none) comes back in n lookups.
    static std::map<std::string, int> draws(Board& b, int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; i++) seen[text_of(book_pick_move(b))]++;
        return seen;
    }
};

TEST_F(BookReader, FieldsAreBigEndianInRecordOrder) {
    std::string bytes;
    for (int i = 0; i < 32; i++) bytes.push_back(static_cast<char>(i));
    write_bytes(path, bytes);
    book_open(path.c_str());
    ASSERT_EQ(book_record_count(), 2);
    BookEntry e = read_entry(1);
    EXPECT_EQ(e.key, 0x1011121314151617ULL);
    EXPECT_EQ(e.move, 0x1819);
    EXPECT_EQ(e.weight, 0x1A1B);
    EXPECT_EQ(e.spare1, 0x1C1D);
    EXPECT_EQ(e.spare2, 0x1E1F);
    EXPECT_EQ(read_entry(0).key, 0x0001020304050607ULL);
    EXPECT_EQ(read_integer(3), 0x101112u);  // reading goes on where the record ended
}

// Whole records only; a file too short for one is an open book without moves.
TEST_F(BookReader, RecordCountIgnoresTrailingBytes) {
    const Record start = {BOOK_START_KEY, record_move("e2e4"), 1};
    const Record other = {BOOK_START_KEY - 1, record_move("d2d4"), 1};
    struct Case {
        std::vector<Record> records;
        std::string tail;
        int64_t count;
        std::string move;
    };
    const Case cases[] = {
        {{}, "", 0, ""},
        {{}, std::string(15, '\x46'), 0, ""},
        {{start}, "", 1, "e2e4"},
        {{other, other, start}, std::string(15, '\xFF'), 3, "e2e4"},
    };
    Board& b = book_test_board(START_FEN);
    for (const Case& c : cases) {
        open_book(c.records, c.tail);
        EXPECT_EQ(book_record_count(), c.count) << c.tail.size();
        EXPECT_EQ(text_of(book_pick_move(b)), c.move) << c.count;
    }
}

// Keys compare unsigned: the high bit orders above every key without it.
TEST_F(BookReader, FindFirstGivesTheFirstRecordOfEachKey) {
    const uint64_t HIGH = 0x8000000000000000ULL, TOP = 0xFFFFFFFFFFFFFFFFULL, MID = 0x7FFFFFFFFFFFFFFFULL;
    open_book({{1, 1, 1}, {5, 1, 1}, {5, 2, 1}, {5, 3, 1}, {MID, 1, 1}, {HIGH, 1, 1}, {HIGH, 2, 1}, {TOP, 1, 1}});
    const std::pair<uint64_t, int64_t> cases[] = {
        {1, 0}, {5, 1}, {MID, 4}, {HIGH, 5}, {TOP, 7}, {0, 8}, {3, 8}, {HIGH + 1, 8},
    };
    for (const auto& [key, index] : cases) EXPECT_EQ(book_find_first(key), index) << std::hex << key;

    open_book({{42, 1, 1}});
    EXPECT_EQ(book_find_first(42), 0);
    EXPECT_EQ(book_find_first(41), 1);
    EXPECT_EQ(book_find_first(43), 1);
}

// A record that cannot be played never is: weight 0, a move that is not legal
// here, a key that is not the position's; a weight-0 neighbour leaves the
// choice to the other record.
TEST_F(BookReader, OnlyPlayableRecordsAreChosen) {
    const uint64_t K = BOOK_START_KEY;
    struct Case {
        const char* name;
        std::vector<Record> records;
        std::string only;
    };
    const std::vector<Case> cases = {
        {"all weights 0", {{K, record_move("e2e4"), 0}, {K, record_move("d2d4"), 0}}, ""},
        {"single record of weight 1", {{K, record_move("e2e4"), 1}}, "e2e4"},
        {"weight 0 before a weighted record", {{K, record_move("e2e4"), 0}, {K, record_move("d2d4"), 3}}, "d2d4"},
        {"weighted record before weight 0", {{K, record_move("g1f3"), 7}, {K, record_move("d2d4"), 0}}, "g1f3"},
        {"illegal move", {{K, record_move("e2e5"), 9}}, ""},
        {"another position's key", {{K - 1, record_move("e2e4"), 9}, {K + 1, record_move("e2e4"), 9}}, ""},
    };
    Board& b = book_test_board(START_FEN);
    for (const Case& c : cases) {
        open_book(c.records);
        std::map<std::string, int> seen = draws(b, 200);
        EXPECT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen.begin()->first, c.only) << c.name;
    }
}

// Promotions are written with their piece in bits 12-14 and never match; when
// such a record is drawn there is no book move, otherwise the other record.
TEST_F(BookReader, PromotionRecordsAreNeverPlayed) {
    Board& b = book_test_board("7k/P7/8/8/8/8/8/K7 w - - 0 1");
    for (int piece = 1; piece <= 4; piece++) {
        open_book({{b.key, record_move("a7a8", piece), 1}});
        EXPECT_EQ(draws(b, 50), (std::map<std::string, int>{{"", 50}})) << piece;
    }
    open_book({{b.key, record_move("a7a8", 4), 1}, {b.key, record_move("a1b1"), 1}});
    std::map<std::string, int> seen = draws(b, 300);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[""], 0);
    EXPECT_GT(seen["a1b1"], 0);
}

// Both castling forms give the engine's castle move; the king-takes-rook form
// only where that castling is legal, and a rook's own move stays a rook move.
TEST_F(BookReader, CastlingRecordsInBothForms) {
    struct Case {
        const char* fen;
        const char* record;
        const char* played;
        bool castle;
    };
    const Case cases[] = {
        {CASTLE_FEN_WHITE, "e1h1", "e1g1", true},
        {CASTLE_FEN_WHITE, "e1g1", "e1g1", true},
        {CASTLE_FEN_WHITE, "e1a1", "e1c1", true},
        {CASTLE_FEN_WHITE, "e1c1", "e1c1", true},
        {CASTLE_FEN_BLACK, "e8h8", "e8g8", true},
        {CASTLE_FEN_BLACK, "e8a8", "e8c8", true},
        {CASTLE_FEN_BLACK, "e8c8", "e8c8", true},
        {CASTLE_FEN_BLACK, "e1h1", "", false},
        {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w - - 0 1", "e1h1", "", false},
        {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3KB1R w KQkq - 0 1", "e1h1", "", false},
        {"r3k2r/pppppppp/8/8/8/5n2/PPPPPP1P/R3K2R w KQkq - 0 1", "e1a1", "", false},
        {"k7/8/8/8/8/8/8/3KR3 w - - 0 1", "e1h1", "e1h1", false},
    };
    for (const Case& c : cases) {
        Board& b = book_test_board(c.fen);
        open_book({{b.key, record_move(c.record), 1}});
        Move m = book_pick_move(b);
        EXPECT_EQ(text_of(m), c.played) << c.fen << " " << c.record;
        if (m != MOVE_NONE) {
            EXPECT_EQ(move_is_castle(m), c.castle) << c.fen << " " << c.record;
        }
    }
}

// The book's keys are the standard array's: a game from any other array
// gets no book move even where a record has its key; the standard array
// read as Chess960 is standard chess, castling included.
TEST_F(BookReader, Chess960UsesTheBookOnlyFromTheStandardArray) {
    const struct {
        const char* fen;
        const char* record;
        const char* played;  // as the game writes it
    } cases[] = {
        {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1", "e2e4", ""},
        {"1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1", "e2e4", ""},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1", "e2e4", "e2e4"},
        {CASTLE_FEN_WHITE, "e1h1", "e1h1"},
        {CASTLE_FEN_WHITE, "e1c1", "e1a1"},
    };
    static Board b;
    for (const auto& c : cases) {
        board_from_fen(b, c.fen, true);
        open_book({{b.key, record_move(c.record), 1}});
        Move m = book_pick_move(b);
        char text[8] = "";
        if (m != MOVE_NONE) move_format_for(b, m, text, sizeof text);
        EXPECT_STREQ(text, c.played) << c.fen << " " << c.record;
    }
}

TEST_F(BookReader, EnPassantRecordGivesTheEnPassantMove) {
    Board& b = book_test_board(START_FEN, {"e2e4", "a7a6", "e4e5", "d7d5"});
    open_book({{b.key, record_move("e5d6"), 1}});
    Move m = book_pick_move(b);
    EXPECT_EQ(text_of(m), "e5d6");
    EXPECT_TRUE(move_is_en_passant(m));
}

// Each move comes back in proportion to its weight, whatever its place in the
// run of the position's records.
TEST_F(BookReader, ChoiceFollowsTheWeights) {
    const uint64_t K = BOOK_START_KEY;
    open_book({{K - 5, record_move("a2a3"), 50},
               {K, record_move("e2e4"), 1},
               {K, record_move("d2d4"), 2},
               {K, record_move("c2c4"), 0},
               {K, record_move("g1f3"), 5},
               {K + 5, record_move("a2a3"), 50}});
    const int n = 8000;
    std::map<std::string, int> seen = draws(book_test_board(START_FEN), n);
    EXPECT_EQ(seen.count("c2c4"), 0u);
    EXPECT_EQ(seen.count("a2a3"), 0u);
    const std::pair<const char*, double> shares[] = {{"e2e4", 1 / 8.0}, {"d2d4", 2 / 8.0}, {"g1f3", 5 / 8.0}};
    for (const auto& [move, p] : shares) {
        double spread = 5 * std::sqrt(n * p * (1 - p));
        EXPECT_NEAR(seen[move], n * p, spread) << move;
    }
}

// Broken files: random bytes, and records out of order that mix the
// positions' own keys with random ones and legal with random moves. A lookup
// either finds a legal move or none, and never reads outside the file.
TEST_F(BookReader, BrokenFilesGiveALegalMoveOrNone) {
    std::mt19937_64 random(7);
    const std::vector<std::vector<std::string>> lines = {{}, {"e2e4"}, {"e2e4", "e7e5", "g1f3"}};
    const char* const plausible[] = {"e2e4", "e7e5", "g1f3", "b8c6", "d2d4", "f1b5"};
    int found = 0;
    for (int file = 0; file < 12; file++) {
        std::string noise;
        size_t size = 16 * (random() % 200) + random() % 16;
        while (noise.size() < size) noise.push_back(static_cast<char>(random()));
        if (file < 6) {
            write_bytes(path, noise);
        } else {
            std::vector<Record> records;
            for (const auto& line : lines) {
                uint64_t key = book_test_board(START_FEN, line).key;
                for (int i = 0; i < 20; i++) {
                    uint16_t move = i % 2 ? record_move(plausible[random() % 6]) : static_cast<uint16_t>(random());
                    records.push_back({random() % 4 ? key : random(), move, static_cast<uint16_t>(random())});
                }
            }
            std::shuffle(records.begin(), records.end(), random);
            write_book(path, records, noise.substr(0, noise.size() % 16));
        }
        book_open(path.c_str());
        for (const auto& line : lines) {
            for (int i = 0; i < 20; i++) {
                Board& b = book_test_board(START_FEN, line);
                std::string m = text_of(book_pick_move(b));
                if (m.empty()) continue;
                found++;
                EXPECT_TRUE(book_test_legal(b, m)) << m << " from file " << file;
            }
        }
    }
    EXPECT_GT(found, 0);  // the mixed files do lead to book moves now and then
}

// Unsorted keys are not detected: the binary search may miss a position.
TEST_F(BookReader, UnsortedFileMayMissButNeverMisplays) {
    std::vector<Record> records;
    for (uint64_t k = 40; k > 0; k--) records.push_back({BOOK_START_KEY ^ (k * 0x9E3779B97F4A7C15ULL), 1, 1});
    records.insert(records.begin() + 13, {BOOK_START_KEY, record_move("e2e4"), 1});
    open_book(records);
    std::map<std::string, int> seen = draws(book_test_board(START_FEN), 20);
    for (const auto& [move, count] : seen) EXPECT_TRUE(move.empty() || move == "e2e4") << move;
}

// The file stays open between searches; whatever happens to it meanwhile,
// a lookup reads only what the file holds now.
TEST_F(BookReader, FileChangedUnderTheOpenBook) {
    Board& b = book_test_board(START_FEN);
    std::vector<Record> many(63, Record{BOOK_START_KEY - 1, record_move("a2a3"), 1});
    many.push_back({BOOK_START_KEY, record_move("e2e4"), 1});
    open_book(many);
    EXPECT_EQ(text_of(book_pick_move(b)), "e2e4");

    write_book(path, {{BOOK_START_KEY, record_move("d2d4"), 1}});  // rewritten in place, shorter
    EXPECT_EQ(text_of(book_pick_move(b)), "d2d4");
    write_bytes(path, "");  // truncated to nothing
    EXPECT_EQ(text_of(book_pick_move(b)), "");

    write_book(path, {{BOOK_START_KEY, record_move("c2c4"), 1}});
    std::string fresh = tmp.file("fresh.bin");
    write_book(fresh, {{BOOK_START_KEY, record_move("g1f3"), 1}});
    std::filesystem::rename(fresh, path);  // replaced: the open file is the old one
    EXPECT_EQ(text_of(book_pick_move(b)), "c2c4");
    book_reload(true, path.c_str());
    EXPECT_EQ(text_of(book_pick_move(b)), "g1f3");

    std::filesystem::remove(path);  // deleted: the open file still reads
    EXPECT_EQ(text_of(book_pick_move(b)), "g1f3");
    book_reload(true, path.c_str());
    EXPECT_FALSE(book_is_open());
    EXPECT_EQ(text_of(book_pick_move(b)), "");
}

TEST_F(BookReader, ReloadFollowsTheSettings) {
    write_book(path, {{BOOK_START_KEY, record_move("e2e4"), 1}});
    Board& b = book_test_board(START_FEN);
    const std::string missing = tmp.file("missing.bin");
    struct Step {
        bool own_book;
        std::string file;
        bool open;
    };
    const Step steps[] = {
        {true, path, true},
        {false, path, false},
        {true, path, true},
        {true, path, true},  // reopening closes the earlier file first
        {true, missing, false},
        {true, "", false},
        {true, tmp.dir.string(), false},  // a directory opens but cannot be read
        {true, path, true},
    };
    for (const Step& s : steps) {
        book_reload(s.own_book, s.file.c_str());
        EXPECT_EQ(book_is_open(), s.open) << s.own_book << " " << s.file;
        EXPECT_EQ(text_of(book_pick_move(b)), s.open ? "e2e4" : "") << s.file;
    }
}

using BookReaderDeathTest = BookReader;

// Reading past the end is a programming error, not a broken book: fatal.
TEST_F(BookReaderDeathTest, ReadPastTheEndIsFatal) {
    open_book({{1, 1, 1}});
    EXPECT_EXIT(read_entry(1), ::testing::ExitedWithCode(1), "read_integer\\(\\): fgetc\\(\\): EOF reached");
}

}  // namespace
