// Order in which the main picker serves a node: table move, good captures,
// killers, quiet moves by history, bad captures; and the evasion order.
#include <algorithm>

#include "search/picker_fixture.h"

using Texts = std::vector<std::string>;

static int count_of(const Texts& texts, const std::string& m) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), m));
}

static Texts sorted(Texts t) {
    std::sort(t.begin(), t.end());
    return t;
}

TEST_F(OrderingTest, TableMoveComesFirstAndOnlyOnce) {
    const char* cases[][2] = {
        {START_FEN, "e2e4"},                                      // a quiet move
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5"},            // a capture
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1"},         // a castle
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6"},            // en passant
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n"},            // an under-promotion
        {"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", "d1d5"},           // a losing capture
    };
    for (auto& c : cases) {
        set_fen(c[0]);
        Move tt = mv(c[1]);
        Texts got = texts_of(drain(tt));
        ASSERT_FALSE(got.empty()) << c[0];
        EXPECT_EQ(got[0], c[1]) << c[0];
        EXPECT_EQ(count_of(got, c[1]), 1) << c[0];
        EXPECT_EQ(sorted(got), sorted(legal_texts())) << c[0];
    }
}

TEST_F(OrderingTest, TableMoveThatIsNotPlayableHereIsSkipped) {
    set_fen(START_FEN);
    const Move bogus[] = {
        move_build(sq("e2"), sq("e5")),                               // a pawn three squares
        move_build(sq("a1"), sq("a3")),                               // a rook through its own pawn
        move_build(sq("b1"), sq("d2")),                               // onto an own piece
        move_build(sq("e7"), sq("e5")),                               // the opponent's pawn
        move_build(sq("d4"), sq("d5")),                               // from an empty square
        move_build(sq("a2"), sq("a1")),                               // a pawn backwards onto the first rank
        move_build(sq("g1"), sq("g3")),                               // a knight along a file
        move_build(sq("e1"), sq("g1"), MOVE_CASTLE),                  // castling through own pieces
        move_build(sq("e5"), sq("d6"), MOVE_EN_PASSANT),              // en passant without a double step
        move_build(sq("a2"), sq("a3"), MOVE_PROMOTION, 3),            // promotion on the third rank
        static_cast<Move>(move_build(sq("e2"), sq("e4")) | 0x3000),   // normal kind with promotion bits
        MOVE_NULL,
    };
    Texts legal = legal_texts();
    for (Move tt : bogus) {
        std::vector<Picked> got = drain(tt);
        EXPECT_EQ(sorted(texts_of(got)), sorted(legal)) << std::hex << tt;
        for (const Picked& p : got) EXPECT_NE(p.move, tt);
    }
}

TEST_F(OrderingTest, PseudoLegalButIllegalTableMoveIsSkipped) {
    // The bishop on e2 is pinned by the rook on e8.
    set_fen("4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1");
    Move tt = mv("e2d3");
    Texts got = texts_of(drain(tt));
    EXPECT_EQ(count_of(got, "e2d3"), 0);
    EXPECT_EQ(sorted(got), sorted(legal_texts()));
}

TEST_F(OrderingTest, PawnTakesQueenBeforeQueenTakesPawn) {
    set_fen("4k3/8/8/3q4/p3P3/3P4/8/3QK3 w - - 0 1");
    Texts got = texts_of(drain());
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "e4d5");
    EXPECT_EQ(got[1], "d1a4");
}

TEST_F(OrderingTest, LosingCaptureComesAfterEveryQuietMove) {
    set_fen("4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1");
    Texts got = texts_of(drain());
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "d1d5");
    EXPECT_EQ(sorted(got), sorted(legal_texts()));
}

TEST_F(OrderingTest, UnderPromotionsAndLostQueenPromotionsAreBadCaptures) {
    // a7xb8=Q wins the rook; a7-a8=Q loses the queen to it; under-promotions are bad.
    set_fen("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    Texts got = texts_of(drain());
    ASSERT_GE(got.size(), 8u);
    EXPECT_EQ(got[0], "a7b8q");
    Texts tail(got.end() - 7, got.end());
    EXPECT_EQ(tail, (Texts{"a7b8n", "a7b8r", "a7b8b", "a7a8q", "a7a8r", "a7a8b", "a7a8n"}));

    // A safe queen promotion is good; the under-promotions follow every quiet
    // move, in the order in which they were deferred (by value: rook, bishop, knight).
    set_fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    got = texts_of(drain());
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], "b7b8q");
    EXPECT_EQ(Texts(got.end() - 3, got.end()), (Texts{"b7b8r", "b7b8b", "b7b8n"}));
}

TEST_F(OrderingTest, EqualValuesKeepGenerationOrder) {
    // Two equal rook captures, then the quiet moves in generator order with
    // the castles last, king side first.
    set_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    MoveList quiets;
    movegen_quiets(quiets, board);
    movegen_castles(quiets, board);
    Texts expected = {"a1a8", "h1h8"};
    for (int i = 0; i < quiets.count; i++)
        if (move_is_legal(quiets.moves[i], board)) expected.push_back(move_text(quiets.moves[i]));
    ASSERT_EQ(expected.back(), "e1c1");
    ASSERT_EQ(expected[expected.size() - 2], "e1g1");
    EXPECT_EQ(texts_of(drain()), expected);
}

TEST_F(OrderingTest, QuietMovesFollowTheirHistoryScore) {
    set_fen(START_FEN);
    Move a = mv("b2b3"), b = mv("g1h3");
    search_threads[T].history_score[history_slot(a, board)] = 50;
    search_threads[T].history_score[history_slot(b, board)] = 900;
    Texts got = texts_of(drain());
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "g1h3");
    EXPECT_EQ(got[1], "b2b3");
    // The rest is untouched history 0, in generation order: the knights first.
    EXPECT_EQ(got[2], "b1a3");
}

TEST_F(OrderingTest, HistoryRateIsTheSuccessRateOnlyForQuietStageMoves) {
    set_fen("4k3/8/8/3q4/4P3/8/8/4K1N1 w - - 0 1");
    Move killer = mv("g1f3"), quiet = mv("g1e2"), capture = mv("e4d5");
    SearchThread& st = search_threads[T];
    for (Move m : {killer, quiet, capture}) {
        st.history_hits[history_slot(m, board)] = 1;
        st.history_tries[history_slot(m, board)] = 4;
    }
    ordering_record_killer(search_threads[T], 0, killer);
    // The killer and the capture report 16384 whatever their statistics; a
    // quiet move never tried reports 16384 as a full success.
    for (const Picked& p : drain()) EXPECT_EQ(p.history_rate, p.move == quiet ? 4096 : 16384) << move_text(p.move);
}

TEST_F(OrderingTest, KillersComeAfterGoodCapturesAndBeforeQuietMoves) {
    set_fen("4k3/8/8/3q4/4P3/8/8/4K1N1 w - - 0 1");
    ordering_record_killer(search_threads[T], 2, mv("g1h3"));
    ordering_record_killer(search_threads[T], 2, mv("e1f1"));  // now first killer; g1h3 second
    Texts got = texts_of(drain(MOVE_NONE, 2));
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "e4d5");
    EXPECT_EQ(got[1], "e1f1");
    EXPECT_EQ(got[2], "g1h3");
    EXPECT_EQ(count_of(got, "e1f1"), 1);
    EXPECT_EQ(count_of(got, "g1h3"), 1);
    EXPECT_EQ(sorted(got), sorted(legal_texts()));
    // Killers of another height play no part here.
    Texts other_height = texts_of(drain(MOVE_NONE, 3));
    ordering_clear(search_threads[T]);
    EXPECT_EQ(other_height, texts_of(drain(MOVE_NONE, 2)));
}

// Each case: a position, one killer, and where it must show up: "first" (the
// killer stage, nothing comes before it), "last" (deferred as a bad capture),
// "none" (not playable), or "once" (anywhere, but exactly once).
struct KillerCase {
    const char* fen;
    const char* killer;
    const char* expect;
    const char* why;
};

TEST_F(OrderingTest, KillerFilters) {
    const KillerCase cases[] = {
        {START_FEN, "g1f3", "first", "a quiet killer that is playable"},
        {"4k3/8/8/8/6p1/5p2/8/4K1N1 w - - 0 1", "g1f3", "last", "its square is now occupied: a losing capture"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", "last", "a promotion is never a killer"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "once", "en passant is never a killer"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "first", "castling that is legal now"},
        {"4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "none", "castling through an attacked square"},
        {"4k1r1/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "none", "castling into check"},
        {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1g1", "none", "castling without the right"},
        {START_FEN, "a1a5", "none", "a rook through its own pawn"},
        {"4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1", "e2d3", "none", "a pinned bishop leaving the pin line"},
    };
    for (const KillerCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.fen);
        set_fen(c.fen);
        ordering_clear(search_threads[T]);
        Move killer = move_parse(c.killer, board);
        ASSERT_NE(killer, MOVE_NONE);
        ordering_record_killer(search_threads[T], 0, killer);
        Texts got = texts_of(drain());
        std::string e = c.expect;
        EXPECT_EQ(sorted(got), sorted(legal_texts()));
        if (e == "none") {
            EXPECT_EQ(count_of(got, c.killer), 0);
            continue;
        }
        ASSERT_EQ(count_of(got, c.killer), 1);
        if (e == "first") {
            EXPECT_EQ(got.front(), c.killer);
        } else if (e == "last") {
            EXPECT_EQ(got.back(), c.killer);
        }
    }
}

TEST_F(OrderingTest, KillerEqualToTheTableMoveIsReturnedOnce) {
    set_fen(START_FEN);
    Move m = mv("d2d4");
    ordering_record_killer(search_threads[T], 0, m);
    Texts got = texts_of(drain(m));
    EXPECT_EQ(got[0], "d2d4");
    EXPECT_EQ(count_of(got, "d2d4"), 1);
    EXPECT_EQ(got.size(), 20u);
}

TEST_F(OrderingTest, EvasionsInCheckFollowTableCapturesKillersHistoryBadCaptures) {
    // The rook on e4 checks; d3xe4 wins it, Qa4xe4 loses the queen to f5.
    set_fen("7k/8/8/5p2/Q3r3/3P4/8/4K1N1 w - - 0 1");
    ASSERT_EQ(checkers.count, 1);
    ordering_record_killer(search_threads[T], 3, mv("g1e2"));
    ordering_record_killer(search_threads[T], 3, mv("e1d2"));
    search_threads[T].history_score[history_slot(mv("e1d1"), board)] = 100;
    std::vector<Picked> got = drain(mv("e1f2"), 3);
    EXPECT_EQ(texts_of(got), (Texts{"e1f2", "d3e4", "e1d2", "g1e2", "e1d1", "e1f1", "a4e4"}));
    for (const Picked& p : got) EXPECT_EQ(p.history_rate, 16384);
}

TEST_F(OrderingTest, SingleEvasionIsReturnedAlone) {
    // The queen on h2 checks and covers g1 and g2: only Kxh2 escapes.
    set_fen("6k1/8/8/8/8/8/7q/7K w - - 0 1");
    Texts got = texts_of(drain(mv("h1h2")));
    EXPECT_EQ(got, (Texts{"h1h2"}));
}

TEST_F(OrderingTest, NoMovesMeansNoneAtOnce) {
    set_fen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");  // stalemate
    EXPECT_TRUE(drain().empty());
    set_fen("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");  // mate
    EXPECT_TRUE(drain().empty());
}
