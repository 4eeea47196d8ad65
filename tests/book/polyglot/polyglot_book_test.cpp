// Books as another program writes them: Debian's polyglot builds a book from
// a few games of the test's own, and the engine must play exactly that book.
// This ties the engine's keys and its move encoding (castling, en passant) to
// the file format as others write it; polyglot's dump of the book's lines is
// a second, independent view of which moves it holds.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"
#include "book_fixture.h"
#include "support/engine_setup.h"

namespace {

namespace fs = std::filesystem;

// Castling on both wings by both sides, an en-passant capture, and
// transpositions (1.d4 Nf6 2.c4 e6 = 1.c4 e6 2.d4 Nf6). All draws, so a
// move's weight counts the games that played it.
const char* const GAMES[] = {
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. d3 O-O",
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6",
    "1. e4 a6 2. e5 d5 3. exd6 e6",
    "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-O O-O-O",
    "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4",
    "1. c4 e6 2. d4 Nf6 3. Nf3 d5",
};

std::string polyglot_program() {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::stringstream dirs(path + ":/usr/games");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        fs::path p = fs::path(dir) / "polyglot";
        if (!dir.empty() && fs::exists(p)) return p.string();
    }
    return "";
}

std::string move_text(Move m) {
    char text[8];
    move_format(m, text, sizeof text);
    return text;
}

// One SAN move of the board as the engine's move text; "" when it names no
// legal move or more than one.
std::string san_to_uci(Board& b, std::string san) {
    while (!san.empty() && std::strchr("+#!?", san.back())) san.pop_back();
    MoveList list;
    movegen_legal(list, b);
    std::vector<std::string> found;
    for (int i = 0; i < list.count; i++) {
        Move m = list.moves[i];
        Square from = move_from(m), to = move_to(m);
        bool match;
        if (san == "O-O" || san == "O-O-O") {
            match = move_is_castle(m) && (square_file(to) == file_from_letter(san == "O-O" ? 'g' : 'c'));
        } else {
            std::string body = san;
            char promotion = 0;
            if (size_t eq = body.find('='); eq != std::string::npos) {
                promotion = static_cast<char>(std::tolower(body[eq + 1]));
                body.erase(eq);
            }
            char piece = std::isupper(body[0]) ? body[0] : 'P';
            std::string qualifier = body.substr(piece == 'P' ? 0 : 1, body.size() - (piece == 'P' ? 2 : 3));
            std::string dest = body.substr(body.size() - 2);
            char moving = static_cast<char>(std::toupper(PIECE_LETTERS[piece_to_index[b.square[from]]]));
            match = moving == piece && dest[0] == file_letter(square_file(to)) &&
                    dest[1] == row_digit(square_row(to)) && !move_is_castle(m);
            for (char q : qualifier) {
                if (q >= 'a' && q <= 'h') match = match && q == file_letter(square_file(from));
                if (q >= '1' && q <= '8') match = match && q == row_digit(square_row(from));
            }
            std::string text = move_text(m);
            match = match && (promotion == 0 ? text.size() == 4 : text.size() == 5 && text[4] == promotion);
        }
        if (match) found.push_back(move_text(m));
    }
    return found.size() == 1 ? found[0] : "";
}

// Book positions by key: how to reach them and the moves the book holds.
struct BookPosition {
    std::vector<std::string> line;
    std::set<std::string> moves;
};
using BookPositions = std::map<uint64_t, BookPosition>;

// Plays a SAN line from the start; `keep(ply)` says which plies are book
// moves of the line (all for the games, one side's for a dump).
void collect_line(const std::vector<std::string>& sans, BookPositions& into, bool (*keep)(int ply, int colour),
                  int colour) {
    std::vector<std::string> played;
    for (size_t ply = 0; ply < sans.size(); ply++) {
        Board& b = book_test_board(START_FEN, played);
        std::string uci = san_to_uci(b, sans[ply]);
        ASSERT_FALSE(uci.empty()) << "cannot read " << sans[ply] << " after " << played.size() << " plies";
        if (keep(static_cast<int>(ply), colour)) {
            BookPosition& p = into[b.key];
            if (p.moves.empty()) p.line = played;
            p.moves.insert(uci);
        }
        played.push_back(uci);
    }
}

bool every_ply(int, int) { return true; }
bool colour_ply(int ply, int colour) { return ply % 2 == colour; }

std::vector<std::string> san_words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    bool in_comment = false;
    for (std::string w; in >> w;) {
        if (in_comment || w[0] == '{') {
            in_comment = w.back() != '}';
            continue;
        }
        if (w.back() == '.' || w.find(':') != std::string::npos) continue;  // move numbers, line numbers
        words.push_back(w.substr(0, w.find('{')));                          // "e4{50%}"
    }
    return words;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PolyglotBook : public ::testing::Test {
protected:
    static inline TempDir* dir = nullptr;
    static inline std::string book;

    static void SetUpTestSuite() {
        dir = new TempDir;
        book = dir->file("book.bin");
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        test_engine_once();
        std::string tool = polyglot_program();
        ASSERT_FALSE(tool.empty()) << "Debian's polyglot is not installed; scripts/test installs it "
                                      "(apt-get install polyglot), or leave these tests out with ctest -LE polyglot";
        if (fs::exists(book)) return;
        std::ofstream pgn(dir->file("games.pgn"));
        for (const char* g : GAMES) pgn << "[Result \"1/2-1/2\"]\n\n" << g << " 1/2-1/2\n\n";
        pgn.close();
        std::string cd = "cd '" + dir->dir.string() + "' && '" + tool + "' ";
        ASSERT_EQ(std::system((cd + "make-book -pgn games.pgn -bin book.bin -min-game 1 >make.log 2>&1").c_str()), 0)
            << read_text(dir->file("make.log"));
        for (const char* colour : {"white", "black"}) {
            std::string cmd = cd + "dump-book -bin book.bin -color " + colour + " -out " + colour + ".txt >/dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << colour;
        }
        ASSERT_GT(fs::file_size(book), 0u);
        ASSERT_EQ(fs::file_size(book) % 16, 0u);
    }

    static void start_engine(BookSession& s) {
        ASSERT_TRUE(s.start());
        s.send("setoption name BookFile value " + book);
    }
    // Asks the engine `times` at each position; every answer must be a book
    // reply with one of the position's moves. Returns the moves it played.
    static std::set<std::string> expect_book_moves(BookSession& s, const BookPositions& positions, int times) {
        std::set<std::string> played;
        for (const auto& [key, p] : positions) {
            std::string text = "position startpos";
            if (!p.line.empty()) text += " moves";
            for (const std::string& m : p.line) text += " " + m;
            for (int i = 0; i < times; i++) {
                s.send(text);
                std::string move = book_reply_move(s.go());
                EXPECT_TRUE(p.moves.count(move)) << "after '" << text << "' the engine played '" << move << "'";
                played.insert(move);
            }
        }
        return played;
    }
};

// Every position of the games gets a move the games played from it (the
// transposed ones from either game), castling and en passant included.
TEST_F(PolyglotBook, PlaysOnlyTheGamesMoves) {
    BookPositions positions;
    for (const char* g : GAMES) collect_line(san_words(g), positions, every_ply, 0);
    size_t pairs = 0;
    for (const auto& [key, p] : positions) pairs += p.moves.size();
    ASSERT_EQ(pairs, fs::file_size(book) / 16);  // one record per position and move of the games
    BookSession s;
    start_engine(s);
    std::set<std::string> played = expect_book_moves(s, positions, 3);
    for (const char* special : {"e1g1", "e8g8", "e1c1", "e8c8", "e5d6"}) EXPECT_TRUE(played.count(special)) << special;

    s.send("position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6 e7e6");  // the end of a game: out of book
    std::vector<std::string> reply = s.go("go depth 4");
    EXPECT_TRUE(searched(reply));
    EXPECT_TRUE(book_test_legal(book_test_board(START_FEN, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "e7e6"}),
                                bestmove_of(reply)));
}

// polyglot's own dump of the book's lines for each side, read back as SAN:
// along them the engine's choices are always among the moves listed.
TEST_F(PolyglotBook, ChoicesLieOnTheDumpedLines) {
    for (int colour = 0; colour < 2; colour++) {
        BookPositions positions;
        std::stringstream dump(read_text(dir->file(colour == 0 ? "white.txt" : "black.txt")));
        int lines = 0;
        for (std::string line; std::getline(dump, line);) {
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            lines++;
            collect_line(san_words(line), positions, colour_ply, colour);
        }
        ASSERT_GE(lines, 3) << "dump for colour " << colour;
        EXPECT_GE(positions.size(), 12u) << "book positions on the dumped lines for colour " << colour;
        BookSession s;
        start_engine(s);
        expect_book_moves(s, positions, 3);
    }
}

// The start position's records, read straight from the file: the engine's
// choices over many draws follow their weights.
TEST_F(PolyglotBook, ChoicesFollowTheWrittenWeights) {
    std::ifstream in(book, std::ios::binary);
    std::map<std::string, int> weights;
    int total = 0;
    for (unsigned char r[16]; in.read(reinterpret_cast<char*>(r), 16);) {
        uint64_t key = 0;
        for (int i = 0; i < 8; i++) key = (key << 8) | r[i];
        if (key != BOOK_START_KEY) continue;
        int move = (r[8] << 8) | r[9], weight = (r[10] << 8) | r[11];
        std::string text = {static_cast<char>('a' + ((move >> 6) & 7)), static_cast<char>('1' + ((move >> 9) & 7)),
                            static_cast<char>('a' + (move & 7)), static_cast<char>('1' + ((move >> 3) & 7))};
        weights[text] = weight;
        total += weight;
    }
    ASSERT_EQ(weights.size(), 3u);  // e4, d4, c4 with 3, 2 and 1 games
    ASSERT_GT(total, 0);

    BookSession s;
    start_engine(s);
    const int n = 600;
    std::map<std::string, int> seen;
    for (int i = 0; i < n; i++) {
        s.send("position startpos");
        seen[book_reply_move(s.go())]++;
    }
    for (const auto& [move, weight] : weights) {
        double p = static_cast<double>(weight) / total;
        EXPECT_NEAR(seen[move], n * p, 5 * std::sqrt(n * p * (1 - p))) << move << " weight " << weight;
        seen.erase(move);
    }
    EXPECT_TRUE(seen.empty()) << "moves outside the book, or no book reply: " << seen.begin()->first;
}

}  // namespace
