#include "engine_support.h"

#include <cstdio>

#include "bitbase/egbb.h"
#include "board/attack.h"
#include "board/legal.h"
#include "board/move.h"

namespace egbblib {

namespace {

// The longest defence the tables know, asked in this process through the
// binding: the reply after which the attacker's win is farthest (a draw, if
// one exists, before any loss).
Move best_defence(Board& b, std::string& text) {
    MoveList legal;
    movegen_legal(legal, b);
    Move best = MOVE_NONE;
    int best_score = 1 << 30;
    for (int i = 0; i < legal.count; i++) {
        UndoRecord u;
        move_make(b, legal.moves[i], u);
        int score = 0;
        const bool answered = egbb_probe(b, score);
        move_unmake(b, legal.moves[i], u);
        EXPECT_TRUE(answered);
        if (score < best_score) {
            best_score = score;
            best = legal.moves[i];
        }
    }
    char word[16] = "";
    move_format(best, word, sizeof word);
    text = word;
    return best;
}

}  // namespace

// Everything the engine writes until "readyok".
std::vector<std::string> sync(EngineProcess& e) {
    bool answered = false;
    std::vector<std::string> seen = engine_sync(e, WAIT, &answered);
    EXPECT_TRUE(answered);
    return seen;
}

bool printed(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l == text) return true;
    return false;
}

// The engine started with tables in `dir` ("" for none), in a working
// directory without a c:/egbb/ of its own.
void start(EngineProcess& e, const TempDir& d, const std::string& dir) {
    ASSERT_TRUE(engine_start(e, engine_program_path("brenk2"), d.root.string()));
    sync(e);
    if (!dir.empty()) {
        engine_send(e, "setoption name Bitbases Path value " + dir);
        EXPECT_FALSE(printed(sync(e), NOT_LOADED));
    }
}

// The scores of the "info ... score cp N" lines and of mates ("mate N" as
// 30000 - N) of one search, in order.
std::vector<int> search_scores(EngineProcess& e, const std::string& fen, const std::string& go) {
    engine_send(e, "position fen " + fen);
    engine_send(e, go);
    std::vector<std::string> seen;
    std::string line;
    EXPECT_TRUE(engine_wait_for(e, "bestmove", line, WAIT, &seen));
    std::vector<int> scores;
    for (const std::string& l : seen) {
        size_t at = l.find(" score ");
        if (at == std::string::npos) continue;
        int v = 0;
        if (std::sscanf(l.c_str() + at, " score cp %d", &v) == 1)
            scores.push_back(v);
        else if (std::sscanf(l.c_str() + at, " score mate %d", &v) == 1)
            scores.push_back(v > 0 ? 30000 - v : -30000 - v);
    }
    return scores;
}


// The engine's move in the game so far; MOVE_NONE (with a failure) when it
// gives none or an illegal one.
Move engine_move(EngineProcess& e, Board& b, const std::string& fen, const std::string& moves,
                 const std::string& go, std::string& text) {
    engine_send(e, "position fen " + fen + (moves.empty() ? "" : " moves" + moves));
    engine_send(e, go);
    std::string line;
    if (!engine_wait_for(e, "bestmove", line, WAIT)) {
        ADD_FAILURE() << "no bestmove after" << moves;
        return MOVE_NONE;
    }
    char word[16] = "";
    std::sscanf(line.c_str(), "bestmove %15s", word);
    text = word;
    const Move m = move_parse(word, b);
    MoveList legal;
    movegen_legal(legal, b);
    for (int i = 0; i < legal.count; i++)
        if (legal.moves[i] == m) return m;
    ADD_FAILURE() << "illegal bestmove " << text << " after" << moves;
    return MOVE_NONE;
}

// The engine attacks with White from `fen` with `go` for each move; Black is
// the tables' best defence. Until mate, another end, or `limit` plies.
GameEnd play_against_tables(EngineProcess& white, const std::string& fen, const std::string& go, int limit) {
    Board b;
    board_from_fen(b, fen.c_str());
    std::string moves;
    GameEnd end{0, false, false};
    while (end.plies < limit) {
        std::string text;
        const Move m = b.turn == WHITE ? engine_move(white, b, fen, moves, go, text) : best_defence(b, text);
        if (m == MOVE_NONE) return end;
        end.promoted = end.promoted || move_is_promotion(m);
        UndoRecord u;
        move_make(b, m, u);
        moves += " " + text;
        end.plies++;
        MoveList replies;
        movegen_legal(replies, b);
        if (replies.count == 0) {
            end.mated = board_in_check(b);
            return end;
        }
        if (b.total_count == 2 || b.fifty_count >= 100) return end;
    }
    return end;
}

}  // namespace egbblib
