// Bad input over the pipes, one fresh brenk2 per case: every command with
// missing, extra, negative, huge and non-numeric arguments, broken position
// commands and FENs, extreme option values, go keywords at the end of the
// line, very long lines and bytes that are not text. Each case ends in what
// the protocol gives for it: silence, a defined reply, a legal bestmove, or a
// fatal message with exit code 1; the sanitizer builds run the same table.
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
    QUIET,     // no output at all
    REPLY,     // `detail` is among the lines written
    BESTMOVE,  // a bestmove legal in `board`
    FATAL,     // exit code 1 with exactly `detail` on standard error
};

struct BadInput {
    const char* name;
    std::vector<std::string> lines;
    Expect expect;
    std::string detail = "";
    // The position the engine must hold afterwards (checked through its
    // perft 1 list); for BESTMOVE also the position the move must be legal in.
    std::string board = START_FEN;
};

const std::string BAD_FEN = "board_from_fen(): bad FEN (pos=";
const std::string ILLEGAL = "board_init_list(): illegal position\n";
const std::string MISSING = "parse_go(): missing argument\n";
const std::string AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
const std::string AFTER_E4_E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
const std::string AFTER_NF3_NF6 = "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2";

std::string bad_fen(int pos) { return BAD_FEN + std::to_string(pos) + ")\n"; }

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

// Every option but "Hash" (whose extremes have cases of their own) set to
// `value`, then a search, stopped at once: a huge "Search Depth" or "Search
// Time" asks for a long one.
std::vector<std::string> every_option_then_search(const std::string& value) {
    std::vector<std::string> lines;
    for (const OptionEntry& row : option_table)
        if (std::string(row.name) != "Hash") lines.push_back("setoption name " + std::string(row.name) + " value " + value);
    lines.push_back("go depth 2");
    lines.push_back("stop");
    return lines;
}

std::vector<BadInput> cases() {
    std::vector<BadInput> c = {
        // Commands with missing or extra arguments.
        {"debug alone and with words", {"debug", "debug on off 7", "debug -1"}, Expect::QUIET},
        {"equals-tested commands with extra words",
         {"isready now", "uci 2", "ucinewgame x", "stop now", "ponderhit -1", "quit 0"}, Expect::QUIET},
        {"position without arguments", {"position ", "position"}, Expect::QUIET},
        {"position with unknown words", {"position startpos please moves e2e4 e7e5"}, Expect::QUIET, "",
         AFTER_E4_E5},
        {"perft without a depth", {"perft ", "perft abc"}, Expect::QUIET},
        {"perft negative depth", {"perft -3"}, Expect::REPLY, "Nodes searched: 1"},
        {"perft with extra words", {"perft 1 2 3"}, Expect::REPLY, "Nodes searched: 20"},
        {"eval with words after it", {"eval 5", "eval board"}, Expect::QUIET},
        {"setoption without name or value",
         {"setoption ", "setoption name", "setoption name Hash", "setoption value 5", "setoption name value",
          "setoption name Hash value"},
         Expect::QUIET},

        // Position commands with bad moves: the list stops at the first one.
        {"illegal move", {"position startpos moves e2e4 e7e5 e1e3 d2d4"}, Expect::QUIET, "", AFTER_E4_E5},
        {"unparseable move", {"position startpos moves e2e4 zz99 d2d4"}, Expect::QUIET, "", AFTER_E4},
        {"truncated last move", {"position startpos moves e2e4 e7"}, Expect::QUIET, "", AFTER_E4},
        {"space before the first move", {"position startpos moves  e2e4"}, Expect::QUIET},
        {"upper-case promotion letter", {"position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8Q"}, Expect::QUIET,
         "", "8/P6k/8/8/8/8/8/K7 w - - 0 1"},
        {"castling through a piece", {"position startpos moves e1g1"}, Expect::QUIET},
        {"null move in the list", {"position startpos moves null e2e4"}, Expect::QUIET},
        {"control byte after a move", {"position startpos moves e2e4\x01 e7e5"}, Expect::QUIET},
        {"thousands of moves", {knight_dance(24 + 5 * 4000)}, Expect::QUIET},

        // FENs that are malformed, truncated, over-long or impossible.
        {"empty FEN", {"position fen "}, Expect::FATAL, bad_fen(0)},
        {"nine squares in a rank", {"position fen rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
         Expect::FATAL, bad_fen(18)},
        {"truncated FEN", {"position fen rnbqkbnr/pppppppp/8/8"}, Expect::FATAL, bad_fen(21)},
        {"nine ranks", {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w - - 0 1"}, Expect::FATAL,
         bad_fen(43)},
        {"unknown side to move", {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1"},
         Expect::FATAL, bad_fen(44)},
        {"en-passant square on the wrong rank",
         {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e4 0 1"}, Expect::FATAL, bad_fen(54)},
        {"byte that is not text in the FEN", {"position fen rnbqkbnr/ppp\xffpppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -"},
         Expect::FATAL, bad_fen(12)},
        {"over-long FEN tail is not read", {"position fen " + std::string(START_FEN) + " " + std::string(10000, 'x')},
         Expect::QUIET},
        {"huge halfmove clock", {"position fen 8/8/8/8/8/8/8/K6k w - - 99999999999 1"}, Expect::QUIET, "",
         "8/8/8/8/8/8/8/K6k w - - 0 1"},
        {"seventeen pieces", {"position fen qqqqkqqq/qqqqqqqq/q7/8/8/8/8/4K3 w - - 0 1"}, Expect::FATAL, ILLEGAL},
        {"pieces and pawns above sixteen", {"position fen 4k3/pppppppp/nnnnnnnn/8/8/8/8/4K3 w - - 0 1"},
         Expect::FATAL, ILLEGAL},
        {"pawn on the last rank", {"position fen P3k3/8/8/8/8/8/8/4K3 w - - 0 1"}, Expect::FATAL, ILLEGAL},
        {"side not to move in check", {"position fen 4k3/8/8/8/8/8/8/4RK2 w - - 0 1"}, Expect::FATAL, ILLEGAL},
        {"no kings", {"position fen 8/8/8/8/8/8/8/8 w - - 0 1"}, Expect::FATAL, ILLEGAL},

        // Extreme option values; a search afterwards still plays a legal move.
        {"Hash 0 keeps the table", {"setoption name Hash value 0", "go depth 2"}, Expect::BESTMOVE},
        {"MultiPV 0", {"setoption name MultiPV value 0", "go depth 2"}, Expect::BESTMOVE},
        {"MultiPV 100", {"setoption name MultiPV value 100", "go depth 2"}, Expect::BESTMOVE},
        {"Bitbases Path of 10000 characters", {"setoption name Bitbases Path value " + std::string(10000, 'd')},
         Expect::REPLY, "EgbbProbe not Loaded!"},
        {"BookFile of 10000 characters", {"setoption name BookFile value " + std::string(10000, 'b'), "go depth 1"},
         Expect::BESTMOVE},
        {"every option huge", every_option_then_search("99999999999"), Expect::BESTMOVE},
        {"every option negative", every_option_then_search("-99999999999"), Expect::BESTMOVE},
        {"every option a long text", every_option_then_search(std::string(10000, 'z')), Expect::BESTMOVE},
        {"unknown combo and check values",
         {"setoption name NullMove Pruning value Sometimes", "setoption name Verification Search value",
          "setoption name Ponder value maybe", "go depth 3"},
         Expect::BESTMOVE},

        // go with every value keyword as the last word of the line.
        {"go wtime at the end", {"go wtime"}, Expect::FATAL, MISSING},
        {"go btime at the end", {"go depth 3 btime"}, Expect::FATAL, MISSING},
        {"go winc at the end", {"go winc"}, Expect::FATAL, MISSING},
        {"go binc at the end", {"go binc"}, Expect::FATAL, MISSING},
        {"go movetime at the end", {"go movetime"}, Expect::FATAL, MISSING},
        {"go movestogo at the end", {"go movestogo"}, Expect::FATAL, MISSING},
        {"go depth at the end", {"go depth"}, Expect::FATAL, MISSING},
        {"go mate at the end", {"go mate"}, Expect::FATAL, MISSING},
        {"go nodes at the end", {"go nodes"}, Expect::FATAL, MISSING},
        {"go infinite at the end", {"go infinite", "stop"}, Expect::BESTMOVE},
        {"go ponder at the end", {"go ponder", "stop"}, Expect::BESTMOVE},
        {"go searchmoves at the end", {"go searchmoves", "stop"}, Expect::BESTMOVE},

        // go with negative, huge and non-numeric arguments.
        {"go negative depth", {"go depth -1", "stop"}, Expect::BESTMOVE},
        {"go huge depth", {"go depth 99999999999", "stop"}, Expect::BESTMOVE},
        {"go non-numeric depth", {"go depth abc"}, Expect::BESTMOVE},
        {"go negative clocks", {"go wtime -1000 btime -1000 winc -5 binc -5"}, Expect::BESTMOVE},
        {"go huge clocks", {"go wtime 99999999999 btime 99999999999 winc 99999999999 movestogo -5", "stop"},
         Expect::BESTMOVE},
        {"go non-numeric movetime", {"go movetime abc"}, Expect::BESTMOVE},
        {"go negative movetime", {"go movetime -5", "stop"}, Expect::BESTMOVE},
        {"go negative mate", {"go mate -1", "stop"}, Expect::BESTMOVE},
        {"go huge mate", {"go mate 99999999999", "stop"}, Expect::BESTMOVE},
        {"go huge nodes", {"go nodes 99999999999999999999999 depth 1"}, Expect::BESTMOVE},
        {"go with unknown words", {"go fast please depth 1 now"}, Expect::BESTMOVE},

        // Lines at and beyond the 65535-character cut.
        {"line of 65535 characters", {padded("position startpos moves e2e4", 65535)}, Expect::QUIET, "", AFTER_E4},
        {"line of 65536 characters", {padded("position startpos moves e2e4", 65535) + "e"}, Expect::QUIET, "",
         AFTER_E4},
        // Cut inside a move after 13102 moves; the rest are lines of no command.
        {"line of 1000000 characters", {knight_dance(1000000)}, Expect::QUIET, "", AFTER_NF3_NF6},

        // Bytes that are not text.
        {"zero byte ends the line's text", {std::string("position startpos moves e2e4\0e7e5", 33)}, Expect::QUIET,
         "", AFTER_E4},
        {"bytes of every value", {std::string("\xff\xfe\x80\x01\x7f go depth 1"), "\x1b[A", "\xc3\xa9"},
         Expect::QUIET},
    };
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A gigabyte of table is more than the sanitizer builds should take.
    c.push_back({"Hash 1000000 takes the largest table", {"setoption name Hash value 1000000", "go depth 2"},
                 Expect::BESTMOVE});
#endif
    return c;
}

std::vector<std::string> sorted_legal_moves(const std::string& fen) {
    test_tables_once();
    static Board b;
    board_from_fen(b, fen.c_str());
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

std::vector<std::string> lines_until_readyok(EngineProcess& e) {
    engine_send(e, "isready");
    std::vector<std::string> seen;
    std::string line;
    EXPECT_TRUE(engine_wait_for(e, "readyok", line, WAIT, &seen));
    if (!seen.empty()) seen.pop_back();
    return seen;
}

void run_case(const BadInput& c) {
    // A directory of its own: no book and no bitbase library by accident.
    std::string pattern = (fs::temp_directory_path() / "brenk-bad-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    EngineProcess e;
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), dir.string()));
    std::string line;
    ASSERT_TRUE(engine_wait_for(e, "EgbbProbe not Loaded!", line, WAIT));
    for (const std::string& l : c.lines) engine_send(e, l);

    if (c.expect == Expect::FATAL) {
        EXPECT_EQ(engine_wait_exit(e, WAIT), 1);
        engine_drain(e, WAIT);
        EXPECT_EQ(e.err_text, c.detail);
    } else {
        if (c.expect == Expect::BESTMOVE) {
            if (!engine_wait_for(e, "bestmove ", line, WAIT)) {
                engine_drain(e, 5.0);
                ADD_FAILURE() << "no bestmove; standard error: " << e.err_text;
                engine_stop(e);
                return;
            }
            std::vector<std::string> legal = sorted_legal_moves(c.board);
            std::string move = line.substr(9, line.find(' ', 9) - 9);
            EXPECT_TRUE(std::binary_search(legal.begin(), legal.end(), move)) << line;
        }
        std::vector<std::string> seen = lines_until_readyok(e);
        if (c.expect == Expect::QUIET) {
            EXPECT_EQ(seen, std::vector<std::string>{});
        }
        if (c.expect == Expect::REPLY) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), c.detail), seen.end());
        }
        EXPECT_EQ(engine_move_texts(e), sorted_legal_moves(c.board));
        engine_send(e, "quit");
        EXPECT_EQ(engine_wait_exit(e, WAIT), 0);
        EXPECT_EQ(e.err_text, "");
    }
    engine_stop(e);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace

TEST(BadInput, EveryCaseEndsAsTheProtocolSays) {
#if defined(__SANITIZE_THREAD__)
    // Idle input handling is single-threaded, and the searches here are the
    // ones the protocol tests already run under this sanitizer; the address
    // and undefined-behaviour build runs the table.
    GTEST_SKIP() << "run by the address sanitizer build";
#endif
    for (const BadInput& c : cases()) {
        SCOPED_TRACE(c.name);
        run_case(c);
    }
}
