/*
 * Runs a separate tablebase program through the shell, cuts its tagged output into a verdict and
 * move lists, and matches such move texts against the engine's own moves. A generated FEN can go
 * straight into the verdict call, and the texts that come back have lost their check marks, which
 * the matching relies on because it takes the target square from the last two characters. Nothing
 * is kept between calls; the random generator belongs to the caller.
 */
#include "oracle.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "board/move.h"

namespace egbblib {

namespace {

// Empty entries are dropped, so a tag with no moves gives an empty list; " Qd7+, Kc6" gives "Qd7"
// and "Kc6".
std::vector<std::string> move_list(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string word; std::getline(in, word, ',');) {
        while (!word.empty() && word.front() == ' ') word.erase(0, 1);
        while (!word.empty() && (word.back() == '+' || word.back() == '#')) word.pop_back();
        if (!word.empty()) out.push_back(word);
    }
    return out;
}

// The order of the tests matters: a queen carries both the rook bit 64 and the bishop bit 32, so
// she must be tested before either. A pawn falls through to 0, the same value that a move text
// without a piece letter yields.
char piece_letter(Piece p) {
    if (p & 128) return 'K';
    if ((p & 96) == 96) return 'Q';
    if (p & 64) return 'R';
    if (p & 32) return 'B';
    if (p & 16) return 'N';
    return 0;
}

// Index 28 gives file 28 % 8 = 4 and rank 28 / 8 = 3, so "e4".
std::string square_name(int index) { return {static_cast<char>('a' + index % 8), static_cast<char>('1' + index / 8)}; }

}  // namespace

bool oracle_verdict(const std::string& folders, const std::string& fen, OracleVerdict& verdict) {
    // The quotes keep the FEN, which contains spaces, one shell argument.
    const std::string command = std::string(FATHOM_PROGRAM) + " --path=" + folders + " '" + fen + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return false;
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    pclose(out);
    const auto tag = [&](const char* name, std::string& value) {
        std::smatch m;
        if (!std::regex_search(text, m, std::regex(std::string("\\[") + name + " \"([^\"]*)\"\\]"))) return false;
        value = m[1];
        return true;
    };
    std::string winning, drawing, losing;
    // A missing tag, not the exit status, marks failure; an empty value still counts as present.
    // On false, the verdict's result text may already be overwritten.
    if (!tag("WDL", verdict.wdl) || !tag("WinningMoves", winning) || !tag("DrawingMoves", drawing) ||
        !tag("LosingMoves", losing))
        return false;
    verdict.winning = move_list(winning);
    verdict.drawing = move_list(drawing);
    verdict.losing = move_list(losing);
    return true;
}

std::string oracle_random_fen(const std::string& material, std::mt19937& rng) {
    const size_t v = material.find('v');
    // Drawn once, so retries for a bad placement keep the same colours.
    const bool swap = rng() % 2 == 1;
    for (;;) {
        char board[64];
        for (char& c : board) c = 0;
        bool ok = true;
        int kings[2] = {-1, -1};
        for (size_t i = 0; i < material.size() && ok; i++) {
            if (i == v) continue;
            const bool white = (i < v) != swap;
            int sq;
            do sq = static_cast<int>(rng() % 64);
            while (board[sq] != 0);
            const char man = material[i];
            if (man == 'P' && (sq < 8 || sq >= 56)) ok = false;
            if (man == 'K') kings[white ? 0 : 1] = sq;
            board[sq] = white ? man : static_cast<char>(man - 'A' + 'a');
        }
        // Kings on e1 (4) and d2 (11) differ by 1 and 1 and are rejected; the next pass draws
        // every square again.
        const int df = std::abs(kings[0] % 8 - kings[1] % 8), dr = std::abs(kings[0] / 8 - kings[1] / 8);
        if (!ok || (df <= 1 && dr <= 1)) continue;
        std::string fen;
        for (int rank = 7; rank >= 0; rank--) {
            int empty = 0;
            for (int file = 0; file < 8; file++) {
                const char c = board[rank * 8 + file];
                if (c == 0) {
                    empty++;
                    continue;
                }
                if (empty > 0) fen += std::to_string(empty);
                empty = 0;
                fen += c;
            }
            if (empty > 0) fen += std::to_string(empty);
            if (rank > 0) fen += '/';
        }
        return fen + (rng() % 2 == 0 ? " w" : " b") + " - - 0 1";
    }
}

bool oracle_names(const std::string& text, const Board& b, Move m) {
    std::string t = text;
    Piece promoted = EMPTY;
    const size_t equals = t.find('=');
    if (equals != std::string::npos) {
        if (equals + 1 >= t.size()) return false;
        // Holds the letter after '=', not a piece code; EMPTY means the text names no promotion.
        promoted = t[equals + 1];
        t.erase(equals);
    }
    if (t.size() < 2) return false;
    const std::string target = t.substr(t.size() - 2);
    std::string origin = t.substr(0, t.size() - 2);
    if (!origin.empty() && origin.back() == 'x') origin.pop_back();
    // Upper case alone marks a piece, so in "exd8=Q" the "e" stays behind as a file hint and the
    // letter is 0, a pawn.
    const char letter = !origin.empty() && origin[0] >= 'A' && origin[0] <= 'Z' ? origin[0] : 0;
    if (letter != 0) origin.erase(0, 1);
    const int from = move_from_index(m);
    if (target != square_name(move_to_index(m))) return false;
    // The man is read from its origin square, so the board must be the one before the move.
    if (letter != piece_letter(b.square[move_from(m)])) return false;
    if (move_is_promotion(m) != (promoted != EMPTY)) return false;
    if (move_is_promotion(m) && piece_letter(move_promoted_piece(m)) != static_cast<char>(promoted)) return false;
    // Each remaining character narrows the origin: "N1b3" leaves "1", which demands the first
    // rank. No hints means any origin passes.
    for (char c : origin) {
        if (c >= 'a' && c <= 'h' && c - 'a' != from % 8) return false;
        if (c >= '1' && c <= '8' && c - '1' != from / 8) return false;
    }
    return true;
}

std::string oracle_move_text(Move m) {
    char text[8];
    move_format(m, text, sizeof text);
    return text;
}

}  // namespace egbblib
