// What the main search concludes: mates with their distance, stalemate,
// repetitions and the fifty-move rule, and a board left as it was found.
#include <cstddef>
#include <string>
#include <vector>

#include "search/alphabeta_fixture.h"
#include "support/epd.h"

namespace {

using SearchResults = TreeTest;

struct MateCase {
    const char* fen;
    int moves;  // mate in this many moves, and not in fewer
    const char* first_move;
};

TEST_F(SearchResults, ForcedMatesScoreTheirDistanceInPlies) {
    const MateCase cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1, "a1a8"},  // back rank
        {"7k/8/8/8/8/8/1R6/R3K3 w - - 0 1", 2, nullptr},      // two rooks, king in the corner
        {"8/5k2/8/8/8/8/8/RR4K1 w - - 0 1", 3, nullptr},      // two rooks, king on the seventh
        {"1k6/8/8/2K5/8/8/8/6Q1 w - - 0 1", 3, nullptr},      // queen and king
    };
    for (const MateCase& c : cases) {
        SCOPED_TRACE(c.fen);
        SetUp();
        set(c.fen);
        // The problems are checked by a plain full-width search first.
        ASSERT_TRUE(tree_forced_mate(board(), c.moves));
        if (c.moves > 1) {
            ASSERT_FALSE(tree_forced_mate(board(), c.moves - 1));
        }
        Move pv[MAX_HEIGHT];
        const int v = deepen(2 * c.moves, pv);
        EXPECT_EQ(v, VALUE_MATE - (2 * c.moves - 1));
        if (c.first_move) {
            EXPECT_EQ(text(pv[0]), c.first_move);
        }
    }
}

TEST_F(SearchResults, BeingMatedScoresNegativeDistance) {
    // Black to move; whatever it does, Rb8 mates.
    set("7k/p7/6K1/8/8/2P5/3P4/1R6 b - - 0 1");
    MoveList replies;
    movegen_legal(replies, board());
    ASSERT_GT(replies.count, 0);
    for (int i = 0; i < replies.count; i++) {
        UndoRecord u;
        move_make(board(), replies.moves[i], u);
        ASSERT_TRUE(tree_forced_mate(board(), 1));
        move_unmake(board(), replies.moves[i], u);
    }
    EXPECT_EQ(deepen(3), -(VALUE_MATE - 2));
}

TEST_F(SearchResults, MateAndStalemateOnTheBoardAreScoredAndNotStored) {
    struct Case {
        const char* fen;
        int height;
        int expected;
    };
    const Case cases[] = {
        {"R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 5, 5 - VALUE_MATE},  // mated at height 5
        {"R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1, 1 - VALUE_MATE},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 5, 0},                     // stalemate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        for (int depth = 1; depth <= 4; depth++) {
            for (int kind : {NODE_PV, NODE_CUT, NODE_ALL}) {
                tt_clear();
                set(c.fen);
                const int alpha = kind == NODE_PV ? -VALUE_MATE : c.expected - 1;
                const int beta = kind == NODE_PV ? VALUE_MATE : c.expected;
                EXPECT_EQ(ab(alpha, beta, depth, c.height, kind), c.expected);
                TtHit hit;
                EXPECT_FALSE(tt_probe(board().key, hit));
            }
        }
    }
}

// The repetition and fifty-move tests of both searches. The position is a
// queen up for White, so a real search scores far from 0.
struct DrawCase {
    const char* name;
    const char* fen;
    std::vector<const char*> moves;  // "null" is a null move
    int fifty_override;              // -1: as played
    int height;
    int expected;                    // 0 = draw, 1 = searched (not 0)
};

const char* const QUEEN_UP = "4k1n1/8/8/8/8/8/8/Q3K1N1 w - - 0 1";
const char* const MATED_BLACK = "R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - ";

std::vector<DrawCase> draw_cases() {
    return {
        {"repeated four plies back", QUEEN_UP, {"g1f3", "g8f6", "f3g1", "f6g8"}, -1, 4, 0},
        {"repeated eight plies back",
         QUEEN_UP,
         {"g1f3", "g8f6", "f3d4", "f6d5", "d4f3", "d5f6", "f3g1", "f6g8"},
         -1,
         8,
         0},
        // Two null moves bring the key of two plies back; that is no repetition.
        {"two plies back through two null moves", QUEEN_UP, {"g1f3", "g8f6", "null", "null"}, 4, 4, 1},
        {"not repeated", QUEEN_UP, {"g1f3", "g8f6", "f3d4", "f6g8"}, -1, 4, 1},
        // Qxa8 resets the counter, so the 99-ply node is not drawn by its children.
        {"fifty-move rule at 100 plies", "n3k3/8/8/8/8/8/8/Q3K3 w - - 100 80", {}, -1, 3, 0},
        {"fifty-move rule beyond 100 plies", "n3k3/8/8/8/8/8/8/Q3K3 w - - 101 80", {}, -1, 3, 0},
        {"99 plies are not enough", "n3k3/8/8/8/8/8/8/Q3K3 w - - 99 80", {}, -1, 3, 1},
    };
}

void play_line(const DrawCase& c) {
    board_from_fen(search_threads[0].board, c.fen);
    for (const char* text : c.moves) {
        Board& b = search_threads[0].board;
        if (std::string(text) == "null") {
            NullUndoRecord u;
            move_make_null(b, u);
        } else {
            const Move m = move_parse(text, b);
            ASSERT_NE(m, MOVE_NONE) << text;
            UndoRecord u;
            move_make(b, m, u);
        }
    }
    if (c.fifty_override >= 0) search_threads[0].board.fifty_count = c.fifty_override;
}

TEST_F(SearchResults, RepetitionAndFiftyMoveDrawsInBothSearches) {
    for (const DrawCase& c : draw_cases()) {
        SCOPED_TRACE(c.name);
        for (int which = 0; which < 2; which++) {
            SetUp();
            play_line(c);
            const int v = which == 0 ? ab(-VALUE_MATE, VALUE_MATE, 2, c.height, NODE_PV)
                                     : qs(-VALUE_MATE, VALUE_MATE, c.height, 1);
            const char* search = which == 0 ? "alpha-beta" : "quiescence";
            if (c.expected == 0) {
                EXPECT_EQ(v, 0) << search;
            } else {
                EXPECT_GT(v, 500) << search;
            }
        }
    }
}

TEST_F(SearchResults, MateOnTheHundredthPlyIsNotADraw) {
    struct Case {
        int fifty;
        int expected;
    };
    const Case cases[] = {{100, 3 - VALUE_MATE}, {101, 0}, {99, 3 - VALUE_MATE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifty);
        const std::string fen = std::string(MATED_BLACK) + std::to_string(c.fifty) + " 80";
        set(fen.c_str());
        EXPECT_EQ(ab(-VALUE_MATE, VALUE_MATE, 2, 3, NODE_PV), c.expected);
        set(fen.c_str());
        EXPECT_EQ(qs(-VALUE_MATE, VALUE_MATE, 3, 1), c.expected);
    }
}

TEST_F(SearchResults, HeightLimitReturnsTheStaticEvaluation) {
    set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    // The window after mate-distance pruning at that height.
    const int eval = eval_position(board(), 255 - 29998, 29999 - 255, thread().eval);
    reset_nodes();
    EXPECT_EQ(ab(-VALUE_MATE, VALUE_MATE, 5, 255, NODE_PV), eval);
    EXPECT_EQ(nodes(), 1u);
    reset_nodes();
    EXPECT_EQ(qs(-VALUE_MATE, VALUE_MATE, 255, 2), eval);
    EXPECT_EQ(nodes(), 1u);
}

// Everything but the key history beyond its end, which make writes into.
bool boards_equal(const Board& a, const Board& b) {
    if (std::memcmp(&a, &b, offsetof(Board, history)) != 0) return false;
    return std::memcmp(a.history, b.history, sizeof(uint64_t) * a.history_size) == 0;
}

bool line_is_legal(Board b, const Move* pv) {
    for (int i = 0; pv[i] != MOVE_NONE; i++) {
        MoveList list;
        movegen_legal(list, b);
        bool found = false;
        for (int j = 0; j < list.count; j++) found |= list.moves[j] == pv[i];
        if (!found) return false;
        UndoRecord u;
        move_make(b, pv[i], u);
    }
    return true;
}

TEST_F(SearchResults, SearchRestoresTheBoardAndReturnsLegalLines) {
    std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_FALSE(suite.empty());
    const size_t count = std::min<size_t>(suite.size(), 12);
    for (size_t i = 0; i < count; i++) {
        SCOPED_TRACE(suite[i].fen);
        SetUp();
        set(suite[i].fen.c_str());
        static Board before;
        before = board();
        Move pv[MAX_HEIGHT];
        deepen(4, pv);
        EXPECT_TRUE(boards_equal(before, board()));
        EXPECT_TRUE(line_is_legal(board(), pv));
        // A null-window search at another node kind must restore it too.
        ab(-1, 0, 4, 1, NODE_CUT, pv);
        EXPECT_TRUE(boards_equal(before, board()));
        EXPECT_TRUE(line_is_legal(board(), pv));
    }
}

}  // namespace
