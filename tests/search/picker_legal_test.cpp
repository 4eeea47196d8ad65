// Over every position of the perft suite and every position one move from
// it: the main picker returns each legal move exactly once (table move first,
// whatever foreign table move and killers it is handed), and the quiescence
// stages return only legal moves of their kind, each once.
#include <algorithm>
#include <set>

#include "search/picker_fixture.h"
#include "support/epd.h"

namespace {

using Texts = std::vector<std::string>;

Texts sorted(Texts t) {
    std::sort(t.begin(), t.end());
    return t;
}

bool has_duplicates(const Texts& t) { return std::set<std::string>(t.begin(), t.end()).size() != t.size(); }

}  // namespace

class PickerLegalTest : public OrderingTest {
  protected:
    int positions = 0;
    // Moves of the previous position stand in for table moves and killers
    // that come from another position through a key collision.
    Move foreign[3] = {MOVE_NONE, MOVE_NONE, MOVE_NONE};

    void check_position() {
        positions++;
        SCOPED_TRACE(board_fen_hint());
        MoveList legal_list;
        movegen_legal(legal_list, board);
        Texts legal = sorted(texts_of(legal_list));

        ordering_clear(search_threads[T]);
        ordering_record_killer(search_threads[T], 1, foreign[1]);
        ordering_record_killer(search_threads[T], 1, foreign[2]);
        EXPECT_EQ(sorted(texts_of(drain(foreign[0], 1))), legal);
        if (legal_list.count > 0) {
            Move tt = legal_list.moves[positions % legal_list.count];
            Texts got = texts_of(drain(tt, 1));
            EXPECT_EQ(sorted(got), legal);
            if (!got.empty()) {
                EXPECT_EQ(got[0], move_text(tt));
            }
        }

        if (checkers.count > 0) {
            EXPECT_EQ(sorted(texts_of(drain_qs(SEQUENCE_QS_EVASIONS))), legal);
        } else {
            for (const StageCode* seq : {SEQUENCE_QS_CAPTURES, SEQUENCE_QS_CHECKS}) {
                std::vector<Picked> got = drain_qs(seq);
                Texts texts = texts_of(got);
                EXPECT_FALSE(has_duplicates(texts));
                for (const Picked& p : got) {
                    std::string t = move_text(p.move);
                    EXPECT_TRUE(std::binary_search(legal.begin(), legal.end(), t)) << t << " is not legal";
                    if (!move_is_tactical(p.move, board)) {
                        EXPECT_TRUE(seq == SEQUENCE_QS_CHECKS && move_gives_check(p.move, board)) << t;
                    }
                }
            }
        }
        for (int i = 0; i < 3 && i < legal_list.count; i++) foreign[i] = legal_list.moves[legal_list.count - 1 - i];
    }

    std::string board_fen_hint() {
        // The position is identified by its key; the suite line is traced by the caller.
        char buf[32];
        std::snprintf(buf, sizeof buf, "key %016llx", static_cast<unsigned long long>(board.key));
        return buf;
    }
};

TEST_F(PickerLegalTest, EveryReturnedMoveIsLegalAndNoneIsRepeated) {
    std::vector<EpdPosition> suite = epd_load_perft();
    ASSERT_FALSE(suite.empty());
    for (const EpdPosition& e : suite) {
        SCOPED_TRACE(e.fen);
        set_fen(e.fen);
        MoveList moves;
        movegen_legal(moves, board);
        check_position();
        for (int i = 0; i < moves.count; i++) {
            UndoRecord u;
            move_make(board, moves.moves[i], u);
            checkers_compute(board, checkers);
            SCOPED_TRACE("after " + move_text(moves.moves[i]));
            check_position();
            move_unmake(board, moves.moves[i], u);
        }
        if (HasFailure()) break;  // one broken position says enough
    }
    EXPECT_GT(positions, 1000);
}
