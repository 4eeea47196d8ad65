// The three quiescence stages of the picker: which moves they let through
// and in what order.
#include <algorithm>

#include "search/picker_fixture.h"

using Texts = std::vector<std::string>;

struct QsCase {
    const char* fen;
    const StageCode* sequence;
    Texts expected;  // exactly these moves, in this order
    const char* why;
};

TEST_F(OrderingTest, QuiescenceStagesFilterAndOrder) {
    const QsCase cases[] = {
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", SEQUENCE_QS_CAPTURES, {"a7b8q"},
         "under-promotions and a queen promotion that is lost are not searched"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", SEQUENCE_QS_CAPTURES, {"b7b8q"},
         "a safe queen promotion is"},
        {"4k3/8/4p3/3p4/4P3/8/8/3QK3 w - - 0 1", SEQUENCE_QS_CAPTURES, {"e4d5"},
         "the queen taking the defended pawn loses material"},
        {"4k3/8/8/4p3/3b4/8/4N3/4K3 w - - 0 1", SEQUENCE_QS_CAPTURES, {"e2d4"},
         "a victim worth the mover is taken even when defended"},
        {"4k3/8/8/3q4/p3P3/3P4/8/3QK3 w - - 0 1", SEQUENCE_QS_CAPTURES, {"e4d5", "d1a4"},
         "pawn takes queen before queen takes pawn"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", SEQUENCE_QS_CAPTURES, {"e5d6"}, "en passant"},
        {"8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1", SEQUENCE_QS_CAPTURES, {},
         "en passant that bares the own king on the rank is illegal"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", SEQUENCE_QS_CAPTURES, {}, "no captures, and checks not asked for"},
        {"5k2/8/6n1/8/8/8/8/4K2R w K - 0 1", SEQUENCE_QS_CHECKS, {"h1f1", "e1g1"},
         "a quiet check that loses the rook is dropped; castling with check comes last"},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", SEQUENCE_QS_CHECKS, {"a7b8q"}, "captures come before checks"},
        {"4k3/8/8/3p4/8/2N5/8/R3K3 w - - 0 1", SEQUENCE_QS_CHECKS, {"c3d5", "a1a8"},
         "the capture stage runs before the quiet checks"},
        {START_FEN, SEQUENCE_QS_CHECKS, {}, "nothing tactical in the start position"},
    };
    for (const QsCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.fen);
        set_fen(c.fen);
        // Killers of this thread must not leak into quiescence.
        ordering_record_killer(search_threads[T], 0, move_parse("e1f1", board));
        ordering_record_killer(search_threads[T], 0, move_parse("e1d1", board));
        std::vector<Picked> got = drain_qs(c.sequence);
        EXPECT_EQ(texts_of(got), c.expected);
        for (const Picked& p : got) EXPECT_EQ(p.history_rate, 16384);
    }
}

TEST_F(OrderingTest, QuiescenceChecksIncludeEveryQuietCheckAndCastling) {
    set_fen("5k2/8/8/8/8/8/8/4K2R w K - 0 1");
    Texts got = texts_of(drain_qs(SEQUENCE_QS_CHECKS));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.back(), "e1g1");
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Texts{"e1g1", "h1f1", "h1h8"}));
}

TEST_F(OrderingTest, QuiescenceEvasionsTakeEveryReplyIncludingUnderPromotions) {
    // The rook on b8 checks; a7xb8 in all four kinds, then the king steps.
    set_fen("1r2k3/P7/8/8/8/8/8/1K6 w - - 0 1");
    ASSERT_EQ(checkers.count, 1);
    Texts got = texts_of(drain_qs(SEQUENCE_QS_EVASIONS));
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(Texts(got.begin(), got.begin() + 4), (Texts{"a7b8q", "a7b8n", "a7b8r", "a7b8b"}));
    Texts legal = legal_texts();
    std::sort(got.begin(), got.end());
    std::sort(legal.begin(), legal.end());
    EXPECT_EQ(got, legal);
}

TEST_F(OrderingTest, QuiescenceEvasionsOrderByPlainCaptureValue) {
    // Same check as in the main-search evasion test: here Qxe4 (a losing
    // capture, plain value 19) still comes before the quiet king moves, and
    // history and killers play no part.
    set_fen("7k/8/8/5p2/Q3r3/3P4/8/4K1N1 w - - 0 1");
    ordering_record_killer(search_threads[T], 0, mv("e1f1"));
    search_threads[T].history_score[history_slot(mv("e1f2"), board)] = 1000;
    Texts got = texts_of(drain_qs(SEQUENCE_QS_EVASIONS));
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], "d3e4");
    EXPECT_EQ(got[1], "a4e4");
    // The quiet evasions follow in generation order.
    MoveList evasions;
    movegen_evasions(evasions, board, checkers, true, false);
    Texts quiet;
    for (int i = 0; i < evasions.count; i++)
        if (!move_is_tactical(evasions.moves[i], board)) quiet.push_back(move_text(evasions.moves[i]));
    EXPECT_EQ(Texts(got.begin() + 2, got.end()), quiet);
}
