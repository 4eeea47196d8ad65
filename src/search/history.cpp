// The killer and history tables: cleared at the start of a search, updated
// after the move loop of every node.
#include "search/history.h"

void ordering_clear(SearchThread& st) {
    for (auto& pair : st.killers) pair[0] = pair[1] = MOVE_NONE;
    for (int i = 0; i < HISTORY_SLOTS; i++) {
        st.history_score[i] = 0;
        st.history_hits[i] = 1;
        st.history_tries[i] = 1;
    }
}

void ordering_record_killer(SearchThread& st, int height, Move m) {
    assert(height >= 0 && height < MAX_HEIGHT);
    uint16_t* killers = st.killers[height];
    if (killers[0] == m) return;
    killers[1] = killers[0];
    killers[0] = m;
}

// Scores grow by depth squared so that cut-offs near the root count most;
// halving the whole table at the cap keeps the ratios between moves while
// letting recent successes outweigh old ones.
void ordering_add_history(SearchThread& st, Move m, const Board& b, int depth) {
    int slot = history_slot(m, b);
    st.history_score[slot] = static_cast<uint16_t>(st.history_score[slot] + depth * depth);
    if (st.history_score[slot] < 16384) return;
    for (uint16_t& x : st.history_score) x = static_cast<uint16_t>((x + 1) / 2);
}

namespace {

// Counts one try (and a hit when hit is set); at the cap both counters are
// halved, rounding up, so the success rate survives and hits stay <= tries.
void history_count(SearchThread& st, int slot, bool hit) {
    int h = st.history_hits[slot] + (hit ? 1 : 0);
    int t = st.history_tries[slot] + 1;
    if (t >= 16384) {
        h = (h + 1) / 2;
        t = (t + 1) / 2;
    }
    st.history_hits[slot] = static_cast<uint16_t>(h);
    st.history_tries[slot] = static_cast<uint16_t>(t);
}

}  // namespace

void ordering_record_cutoff(SearchThread& st, const Move* searched, int count, Move best, const Board& b) {
    assert(move_is_quiet(best, b));
    for (int i = 0; i < count && searched[i] != best; i++)
        if (move_is_quiet(searched[i], b)) history_count(st, history_slot(searched[i], b), false);
    history_count(st, history_slot(best, b), true);
}

