// The input lines of GUIs, good and bad, over the pipes of one brenk2 that
// must stay alive through all of them, as a GUI needs its engine to: white
// space of every kind between the words, commands with missing, extra,
// negative, huge and non-numeric arguments, broken position commands and
// FENs, extreme option values, go keywords without their numbers, very long
// lines and bytes that are not text. Each row says what its lines must give:
// silence, a reply, a rejection on its info string line, a legal bestmove,
// and the position the engine holds afterwards (a rejected position keeps
// the one before). The address sanitizer build runs the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/engine_process.h"
#include "support/engine_setup.h"
#include "support/legal_moves.h"
#include "uci/options.h"

namespace fs = std::filesystem;

namespace {

constexpr double WAIT = 60.0;

enum class Expect {
    EXACTLY,   // the lines written are exactly `says` (none: silence)
    INCLUDES,  // every line of `says` begins one of the lines written, in order
    BESTMOVE,  // INCLUDES, and a bestmove legal in the position of `board`
};

struct Row {
    const char* name;
    std::vector<std::string> lines;
    Expect expect;
    std::vector<std::string> says = {};
    // The position the engine must hold afterwards (checked through its
    // perft 1 list), the one a bestmove must be legal in; empty: the
    // position before the row, which it must not have changed.
    std::string board = "";
    bool chess960 = false;  // `board` is a Chess960 game
};

const std::string AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
const std::string AFTER_E4_E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
const std::string AFTER_NF3_NF6 = "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2";
const std::string START = START_FEN;
// Kings on f1 and f8, rooks on b and g: both castles legal for White, f1g1 and f1b1.
const std::string CHESS960 = "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1";
const std::string CHESS960_ON = "setoption name UCI_Chess960 value true";
const std::string E4 = "position startpos moves e2e4";
const std::string MISSING = "info string parse_go(): missing argument";
const std::string ILLEGAL = "info string board_init_list(): illegal position";

std::string bad_fen(int pos) { return "info string board_from_fen(): bad FEN (pos=" + std::to_string(pos) + ")"; }

// "position startpos moves " and knight moves there and back, to `length`
// characters; the knights stand on f3 and f6 after every second move pair.
std::string knight_dance(size_t length) {
    std::string line = "position startpos moves ";
    const char* cycle[] = {"g1f3 ", "g8f6 ", "f3g1 ", "f6g8 "};
    for (int i = 0; line.size() < length; i++) line += cycle[i % 4];
    line.resize(length);
    return line;
}

std::string padded(std::string line, size_t length) {
    line.resize(length, ' ');
    return line;
}

// Every option but "Hash" (whose extremes have rows of their own) set to
// `value`, then a search, stopped at once: a huge "Search Depth" or "Search
// Time" asks for a long one.
std::vector<std::string> every_option_then_search(const std::string& value) {
    std::vector<std::string> lines;
    for (const OptionEntry& row : option_table)
        if (std::string(row.name) != "Hash") lines.push_back("setoption name " + std::string(row.name) + " value " + value);
    lines.push_back("position startpos");
    lines.push_back("go depth 2");
    lines.push_back("stop");
    return lines;
}

// A FEN that cannot be set, after the position after 1. e4: the rejection
// comes on its info string line and the position stays.
Row rejected(const char* name, const std::string& fen, const std::string& says) {
    return {name, {E4, "position fen " + fen + " moves d7d5"}, Expect::EXACTLY, {says}, AFTER_E4};
}

std::vector<Row> rows() {
    std::vector<Row> r = {
        // White space of any kind and amount between the words, and around them.
        {"trailing space after isready", {"isready "}, Expect::EXACTLY, {"readyok"}},
        {"tabs and a carriage return around isready", {"\tisready\t\r"}, Expect::EXACTLY, {"readyok"}},
        {"trailing space after uci", {"uci "}, Expect::INCLUDES, {"id name Brenk", "uciok"}},
        {"leading spaces before position", {"   position startpos moves e2e4"}, Expect::EXACTLY, {}, AFTER_E4},
        {"tabs and runs of spaces between the words", {"position\tstartpos  moves \t e2e4   e7e5\t"}, Expect::EXACTLY,
         {}, AFTER_E4_E5},
        {"two spaces inside a FEN", {"position fen  rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR  b  KQkq -   0 1"},
         Expect::EXACTLY, {}, AFTER_E4},
        {"a tab inside a FEN, then moves", {"position fen 8/8/8/4k3/8/8/8/4K3\tw - - 0 1\tmoves e1e2"},
         Expect::EXACTLY, {}, "8/8/8/4k3/8/8/4K3/8 b - - 1 1"},
        {"leading tab before go", {"position startpos", "\tgo  depth\t2 "}, Expect::BESTMOVE, {}, START},
        {"go alone is a go command", {"go", "stop"}, Expect::BESTMOVE},
        {"spaces inside setoption", {"setoption  name\tMultiPV   value  2 ", "go depth 2"}, Expect::BESTMOVE,
         {"info multipv 2 depth 2 "}},

        // Commands with missing or extra arguments.
        {"debug alone and with words", {"debug", "debug on off 7", "debug -1"}, Expect::EXACTLY},
        {"equals-tested commands with extra words",
         {"isready now", "uci 2", "ucinewgame x", "stop now", "ponderhit -1", "quit 0"}, Expect::EXACTLY},
        {"position without arguments", {E4, "position ", E4, "position"}, Expect::EXACTLY, {}, START},
        {"position with unknown words", {"position startpos please moves e2e4 e7e5"}, Expect::EXACTLY, {},
         AFTER_E4_E5},
        {"perft without a depth", {"perft ", "perft abc"}, Expect::EXACTLY},
        {"perft negative depth", {"position startpos", "perft -3"}, Expect::INCLUDES, {"Nodes searched: 1"}, START},
        {"perft with extra words", {"perft 1 2 3"}, Expect::INCLUDES, {"Nodes searched: 20"}},
        {"eval with words after it", {"eval 5", "eval board"}, Expect::EXACTLY},
        {"setoption without name or value",
         {"setoption ", "setoption name", "setoption name Hash", "setoption value 5", "setoption name value",
          "setoption name Hash value"},
         Expect::EXACTLY},

        // Position commands with bad moves: the list stops at the first one.
        {"illegal move", {"position startpos moves e2e4 e7e5 e1e3 d2d4"}, Expect::EXACTLY, {}, AFTER_E4_E5},
        {"unparseable move", {"position startpos moves e2e4 zz99 d2d4"}, Expect::EXACTLY, {}, AFTER_E4},
        {"truncated last move", {"position startpos moves e2e4 e7"}, Expect::EXACTLY, {}, AFTER_E4},
        {"upper-case promotion letter", {"position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8Q h7g6"},
         Expect::EXACTLY, {}, "Q7/8/6k1/8/8/8/8/K7 w - - 1 2"},
        {"upper-case promotion letter in searchmoves",
         {"position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1", "go depth 3 searchmoves a7a8N"}, Expect::BESTMOVE,
         {"bestmove a7a8n"}, "8/P6k/8/8/8/8/8/K7 w - - 0 1"},
        {"castling through a piece", {"position startpos moves e1g1"}, Expect::EXACTLY, {}, START},
        {"null move in the list", {"position startpos moves null e2e4"}, Expect::EXACTLY, {}, START},
        {"control byte after a move", {"position startpos moves e2e4\x01 e7e5"}, Expect::EXACTLY, {}, START},
        {"thousands of moves", {knight_dance(24 + 5 * 4000)}, Expect::EXACTLY, {}, START},

        // FENs that are malformed, truncated, over-long or impossible: each is
        // rejected on one info string line, and the position before stays.
        rejected("empty FEN", "", bad_fen(0)),
        rejected("nine squares in a rank", "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", bad_fen(18)),
        rejected("truncated FEN", "rnbqkbnr/pppppppp/8/8", bad_fen(21)),
        rejected("nine ranks", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w - - 0 1", bad_fen(43)),
        rejected("unknown piece letter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1", bad_fen(42)),
        rejected("no side to move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", bad_fen(43)),
        rejected("unknown side to move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", bad_fen(44)),
        rejected("en-passant square on the wrong rank",
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e4 0 1", bad_fen(54)),
        rejected("byte that is not text in the FEN", "rnbqkbnr/ppp\xffpppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -", bad_fen(12)),
        rejected("seventeen pieces", "qqqqkqqq/qqqqqqqq/q7/8/8/8/8/4K3 w - - 0 1", ILLEGAL),
        rejected("pieces and pawns above sixteen", "4k3/pppppppp/nnnnnnnn/8/8/8/8/4K3 w - - 0 1", ILLEGAL),
        rejected("pawn on the last rank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", ILLEGAL),
        rejected("two kings of one colour", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", ILLEGAL),
        rejected("side not to move in check", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1", ILLEGAL),
        rejected("no kings", "8/8/8/8/8/8/8/8 w - - 0 1", ILLEGAL),
        {"a rejected position is not searched", {E4, "position fen 8/8/8/8/8/8/8/8 w - - 0 1", "go depth 2"},
         Expect::BESTMOVE, {ILLEGAL}, AFTER_E4},
        {"ten white bishops: a warning", {"position fen BBBBBBBB/BB6/8/8/8/8/8/K6k b - - 0 1"}, Expect::EXACTLY,
         {"info string illegal position!"}, "BBBBBBBB/BB6/8/8/8/8/8/K6k b - - 0 1"},
        {"over-long FEN tail is not read", {"position fen " + START + " " + std::string(10000, 'x')},
         Expect::EXACTLY, {}, START},
        {"huge halfmove clock", {"position fen 8/8/8/8/8/8/8/K6k w - - 99999999999 1"}, Expect::EXACTLY, {},
         "8/8/8/8/8/8/8/K6k w - - 0 1"},

        // Chess960: a castling right without its king and rook is a bad FEN
        // like any other, and the Chess960 game before it stays, castles
        // and all.
        {"Chess960 right without its rook",
         {CHESS960_ON, "position fen " + CHESS960, "position fen 1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w HBgb - 0 1"},
         Expect::EXACTLY, {bad_fen(42)}, CHESS960, true},
        {"Chess960 KQkq without the rooks, after both castles",
         {CHESS960_ON, "position fen " + CHESS960 + " moves f1g1 f8g8", "position fen 4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1"},
         Expect::EXACTLY, {bad_fen(22)}, "1r3rk1/pppppppp/8/8/8/8/PPPPPPPP/1R3RK1 w - - 2 2", true},
        // In chess the same letters are dropped.
        {"KQkq without the rooks in chess", {"position fen 4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1"}, Expect::EXACTLY, {},
         "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},

        // Extreme option values; a search afterwards still plays a legal move.
        {"Hash 0 keeps the table", {"position startpos", "setoption name Hash value 0", "go depth 2"},
         Expect::BESTMOVE, {}, START},
        {"MultiPV 0", {"setoption name MultiPV value 0", "go depth 2"}, Expect::BESTMOVE},
        {"MultiPV 100", {"setoption name MultiPV value 100", "go depth 2"}, Expect::BESTMOVE},
        {"Bitbases Path of 10000 characters", {"setoption name Bitbases Path value " + std::string(10000, 'd')},
         Expect::EXACTLY, {"EgbbProbe not Loaded!"}},
        {"BookFile of 10000 characters", {"setoption name BookFile value " + std::string(10000, 'b'), "go depth 1"},
         Expect::BESTMOVE},
        {"every option huge", every_option_then_search("99999999999"), Expect::BESTMOVE, {}, START},
        {"every option negative", every_option_then_search("-99999999999"), Expect::BESTMOVE, {}, START},
        {"every option a long text", every_option_then_search(std::string(10000, 'z')), Expect::BESTMOVE, {}, START},
        {"unknown combo and check values",
         {"setoption name NullMove Pruning value Sometimes", "setoption name Verification Search value",
          "setoption name Ponder value maybe", "go depth 3"},
         Expect::BESTMOVE},

        // go with a value keyword and no number after it: reported, and the
        // search runs without that limit (so these are stopped).
        {"go wtime at the end", {"go wtime", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go btime at the end", {"go depth 3 btime"}, Expect::BESTMOVE, {MISSING}},
        {"go winc at the end", {"go winc", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go binc at the end", {"go binc", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go movetime at the end", {"go movetime", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go movestogo at the end", {"go movestogo", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go depth at the end", {"go depth", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go mate at the end", {"go mate", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go nodes at the end", {"go nodes", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go depth followed by another keyword", {"go depth movetime 50"}, Expect::BESTMOVE, {MISSING}},
        {"go with two numbers missing", {"go wtime btime depth 1"}, Expect::BESTMOVE, {MISSING, MISSING}},
        {"go non-numeric depth", {"go depth abc", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go non-numeric movetime", {"go movetime abc", "stop"}, Expect::BESTMOVE, {MISSING}},
        {"go infinite at the end", {"go infinite", "stop"}, Expect::BESTMOVE},
        {"go ponder at the end", {"go ponder", "stop"}, Expect::BESTMOVE},
        {"go searchmoves at the end", {"go searchmoves", "stop"}, Expect::BESTMOVE},

        // go with negative, huge and odd arguments.
        {"go negative depth", {"go depth -1", "stop"}, Expect::BESTMOVE},
        {"go huge depth", {"go depth 99999999999", "stop"}, Expect::BESTMOVE},
        {"go negative clocks", {"go wtime -1000 btime -1000 winc -5 binc -5"}, Expect::BESTMOVE},
        {"go huge clocks", {"go wtime 99999999999 btime 99999999999 winc 99999999999 movestogo -5", "stop"},
         Expect::BESTMOVE},
        {"go negative movetime", {"go movetime -5", "stop"}, Expect::BESTMOVE},
        {"go negative mate", {"go mate -1", "stop"}, Expect::BESTMOVE},
        {"go huge mate", {"go mate 99999999999", "stop"}, Expect::BESTMOVE},
        {"go huge nodes", {"go nodes 99999999999999999999999 depth 1"}, Expect::BESTMOVE},
        {"go with unknown words", {"go fast please depth 1 now"}, Expect::BESTMOVE},

        // Lines at and beyond the 65535-character cut.
        {"line of 65535 characters", {padded(E4, 65535)}, Expect::EXACTLY, {}, AFTER_E4},
        {"line of 65536 characters", {padded(E4, 65535) + "e"}, Expect::EXACTLY, {}, AFTER_E4},
        // Cut inside a move after 13102 moves; the rest are lines of no command.
        {"line of 1000000 characters", {knight_dance(1000000)}, Expect::EXACTLY, {}, AFTER_NF3_NF6},

        // Bytes that are not text.
        {"zero byte ends the line's text", {std::string("position startpos moves e2e4\0e7e5", 33)}, Expect::EXACTLY,
         {}, AFTER_E4},
        {"bytes of every value", {std::string("\xff\xfe\x80\x01\x7f go depth 1"), "\x1b[A", "\xc3\xa9"},
         Expect::EXACTLY},
    };
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A gigabyte of table is more than the sanitizer builds should take.
    r.push_back({"Hash 1000000 takes the largest table", {"setoption name Hash value 1000000", "go depth 2"},
                 Expect::BESTMOVE});
#endif
    return r;
}

std::vector<std::string> sorted_legal_moves(const std::string& fen, bool chess960) {
    test_tables_once();
    static Board b;
    board_from_fen(b, fen.c_str(), chess960);
    std::vector<std::string> texts = legal_move_texts(b);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The engine's own list of legal moves, from its perft 1 lines ("e2e4: 1").
std::vector<std::string> engine_move_texts(EngineProcess& e) {
    engine_send(e, "perft 1");
    std::vector<std::string> seen;
    std::string line;
    EXPECT_TRUE(engine_wait_for(e, "Nodes searched:", line, WAIT, &seen));
    std::vector<std::string> texts;
    for (const std::string& l : seen) {
        size_t colon = l.find(':');
        if (colon != std::string::npos && l.rfind("Nodes", 0) != 0) texts.push_back(l.substr(0, colon));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every line written up to the "readyok" that answers our own "isready",
// after the `replies` that the row's lines asked for themselves; false when
// the engine does not answer (it died, or hangs).
bool lines_until_synced(EngineProcess& e, int replies, std::vector<std::string>& seen) {
    engine_send(e, "isready");
    std::string line;
    for (int k = 0; k <= replies; k++)
        if (!engine_wait_for(e, "readyok", line, WAIT, &seen)) return false;
    seen.pop_back();  // our own
    return true;
}

bool includes_in_order(const std::vector<std::string>& seen, const std::vector<std::string>& says) {
    size_t k = 0;
    for (const std::string& l : seen)
        if (k < says.size() && l.rfind(says[k], 0) == 0) k++;
    return k == says.size();
}

// The position the engine holds, and whether it plays it as Chess960 (the
// option is read by the position command, so a row that restores it leaves
// the game as it was).
struct Held {
    std::string board;
    bool chess960;
};

// A row that set options leaves the defaults behind it again.
void restore_option_defaults(EngineProcess& e) {
    for (const OptionEntry& row : option_table)
        engine_send(e, std::string("setoption name ") + row.name + " value " + row.default_value);
    std::vector<std::string> ignored;
    EXPECT_TRUE(lines_until_synced(e, 0, ignored));
}

// False when the engine no longer answers, so that the rows after it are
// not waited for one by one.
bool run_row(EngineProcess& e, const Row& row, Held& held) {
    for (const std::string& l : row.lines) engine_send(e, l);
    if (!row.board.empty()) held = Held{row.board, row.chess960};
    std::vector<std::string> seen;
    std::string line;
    if (row.expect == Expect::BESTMOVE) {
        if (!engine_wait_for(e, "bestmove ", line, WAIT, &seen)) {
            ADD_FAILURE() << "no bestmove";
            return false;
        }
        std::vector<std::string> legal = sorted_legal_moves(held.board, held.chess960);
        std::string move = line.substr(9, line.find(' ', 9) - 9);
        EXPECT_TRUE(std::binary_search(legal.begin(), legal.end(), move)) << line;
    }
    int replies = static_cast<int>(std::count(row.says.begin(), row.says.end(), "readyok"));
    if (!lines_until_synced(e, replies, seen)) {
        ADD_FAILURE() << "no readyok: the engine is gone; standard error: " << e.err_text;
        return false;
    }
    if (row.expect == Expect::EXACTLY)
        EXPECT_EQ(seen, row.says);
    else
        EXPECT_TRUE(includes_in_order(seen, row.says)) << testing::PrintToString(seen);
    EXPECT_EQ(engine_move_texts(e), sorted_legal_moves(held.board, held.chess960));
    bool options = std::any_of(row.lines.begin(), row.lines.end(),
                               [](const std::string& l) { return l.find("setoption") != std::string::npos; });
    if (options) restore_option_defaults(e);
    return true;
}

}  // namespace

TEST(InputLines, EveryRowDoesWhatItSaysAndTheEngineLivesThroughAll) {
#if defined(__SANITIZE_THREAD__)
    // Idle input handling is single-threaded, and the searches here are the
    // ones the protocol tests already run under this sanitizer; the address
    // and undefined-behaviour build runs the table.
    GTEST_SKIP() << "run by the address sanitizer build";
#endif
    // A directory of its own: no book and no bitbase library by accident.
    std::string pattern = (fs::temp_directory_path() / "brenk-bad-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), dir.string()));
    std::string line;
    ASSERT_TRUE(engine_wait_for(e, "EgbbProbe not Loaded!", line, WAIT));
    Held held{START, false};
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        if (!run_row(e, row, held)) break;
    }
    engine_send(e, "quit");
    EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
    engine_drain(e, WAIT);
    EXPECT_EQ(e.err_text, "");
    engine_stop(e);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
