// Won endings converted and drawn ones held in play: brenk2 with the Syzygy
// files named by "SyzygyPath" alone, against Debian's Stockfish with the same
// files through its own SyzygyPath (a defender that plays perfectly), or
// against brenk4 with the tables where Stockfish is not installed. The match
// tool referees: checkmate, the 50-move rule, repetitions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "support/engine_process.h"

using namespace egbblib;

namespace {

constexpr const char* STOCKFISH = "/usr/games/stockfish";

struct Opening {
    const char* name;
    const char* fen;
    const char* result;  // with perfect play
};

// The wins take 17 to 58 plies to the next capture, pawn move or mate.
const Opening OPENINGS[] = {
    {"KBNvK", "8/8/8/4k3/8/8/8/KBN5 w - - 0 1", "1-0"},
    {"KBBvK", "8/8/8/B7/4k3/KB6/8/8 w - - 0 1", "1-0"},
    {"KQvKR", "8/8/8/8/2k5/Q2r4/K7/8 w - - 0 1", "1-0"},
    {"KQvKP", "8/8/2K5/2Q5/8/8/kp6/8 w - - 0 1", "1-0"},
    {"KRvKP", "R6K/8/3k4/3p4/8/8/8/8 w - - 0 1", "1-0"},
    {"KPvK", "8/8/8/3k4/8/8/2KP4/8 w - - 0 1", "1-0"},
    {"KRvKR", "8/8/3k4/3r4/8/8/8/K2R4 w - - 0 1", "1/2-1/2"},
    {"KRvKB", "8/8/8/8/3k4/8/2b5/K3R3 w - - 0 1", "1/2-1/2"},
    {"KPvK, drawn", "8/8/8/4k3/8/8/3PK3/8 b - - 0 1", "1/2-1/2"},
};

struct Game {
    std::string white, black, fen, result;
};

std::vector<Game> read_pgn(const std::string& file) {
    std::vector<Game> games;
    std::ifstream in(file);
    const auto tag = [](const std::string& line, const char* name, std::string& value) {
        const std::string start = std::string("[") + name + " \"";
        if (line.rfind(start, 0) != 0) return;
        value = line.substr(start.size(), line.size() - start.size() - 2);
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[Event ", 0) == 0) games.emplace_back();
        if (games.empty()) continue;
        tag(line, "White", games.back().white);
        tag(line, "Black", games.back().black);
        tag(line, "FEN", games.back().fen);
        tag(line, "Result", games.back().result);
    }
    return games;
}

}  // namespace

TEST(SyzygyGames, WonEndingsAreWonAndDrawnOnesHeldAgainstAPerfectDefence) {
    if (std::system("command -v node >/dev/null && command -v npm >/dev/null") != 0)
        GTEST_SKIP() << "the match tool needs node and npm";
    TempDir d;
    const std::string openings = (d.root / "endings.epd").string();
    {
        std::ofstream out(openings);
        for (const Opening& o : OPENINGS) out << o.fen << "\n";
    }
    const bool stockfish = fs::exists(STOCKFISH);
    const std::string defender = stockfish ? STOCKFISH : engine_program_path("brenk4");
    const std::string pgn = (d.root / "games.pgn").string();
    const std::string tables = syzygy_dir().string();
    const int games = 2 * static_cast<int>(std::size(OPENINGS));
    // Both engines get the tables through SyzygyPath; each opening is played
    // with either colour.
    const std::string command = std::string(BRENK_SOURCE_DIR) + "/tools/match/match --engine brenk2=" +
                                engine_program_path("brenk2") + " --engine defender=" + defender + " --games " +
                                std::to_string(games) + " --tc 2+0.05 --concurrency 2 --min-pieces 1 --max-moves 300" +
                                " --isready-rate 0 --openings " + openings + " --setoption SyzygyPath=" + tables +
                                " --pgn " + pgn + " --quiet > " + (d.root / "match.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << std::ifstream(d.root / "match.log").rdbuf();
    const std::vector<Game> played = read_pgn(pgn);
    ASSERT_EQ(played.size(), static_cast<size_t>(games));
    std::map<std::string, int> checked;
    for (const Game& g : played) {
        for (const Opening& o : OPENINGS) {
            if (g.fen != o.fen) continue;
            SCOPED_TRACE(std::string(o.name) + ", " + g.white + " - " + g.black);
            // brenk2 on the side that wins converts; in a drawn ending neither
            // side loses. Defending a lost ending, brenk2 loses to the
            // perfect attacker, which is no test of it.
            const bool brenk_attacks = (g.white == "brenk2") == (std::string(o.result) == "1-0");
            if (std::string(o.result) == "1-0" && !brenk_attacks) continue;
            EXPECT_EQ(g.result, o.result);
            checked[o.name]++;
        }
    }
    for (const Opening& o : OPENINGS)
        EXPECT_EQ(checked[o.name], std::string(o.result) == "1-0" ? 1 : 2) << o.name;
    if (!stockfish) std::printf("Stockfish is not installed: brenk4 with the tables defended\n");
}
