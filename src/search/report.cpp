// Search reporting: the info lines, the shared report slots that decide whose
// line is displayed when several threads search the same root, and the final
// bestmove: from the deepest thread, or with several lines from the display.
#include "search/report.h"

#include <cstring>

#include "base/util.h"
#include "board/attack.h"
#include "board/move.h"
#include "platform/platform.h"
#include "search/search.h"
#include "search/tt.h"

ReportSlot report_slots[MAX_PV_LINES];

namespace {

// The move played instead of the search's best line, or MOVE_NONE.
Move played_instead = MOVE_NONE, played_ponder = MOVE_NONE;

constexpr int PV_TEXT_SIZE = sizeof(ReportSlot::pv_text);

const char* bound_suffix(int bound) {
    return bound == BOUND_LOWER ? " lowerbound" : bound == BOUND_UPPER ? " upperbound" : "";
}

// Below this the clock's own granularity would make the speed a guess.
constexpr double NPS_MIN_SECONDS = 0.005;

// Nodes per second of the whole search, over thread 0's time, from the first
// few milliseconds on: at blitz every search is shorter than a second, and
// a GUI or a tester's log would show no speed at all.
double search_nps(uint64_t nodes, double seconds) {
    return seconds >= NPS_MIN_SECONDS ? static_cast<double>(nodes) / seconds : 0.0;
}

void slot_fill(ReportSlot& s, const PvLine& line, const SearchThread& th) {
    s.mate = report_mate_distance(line.value);
    s.depth = line.depth;
    s.seldepth = th.seldepth;
    s.value = line.value;
    pv_write_text(line.pv, s.pv_text, PV_TEXT_SIZE);
    s.move = static_cast<Move>(line.move);
    s.ponder = line.pv[0] == line.move && line.move != MOVE_NONE ? line.pv[1] : MOVE_NONE;
}

// Thread 0's later lines are inserted above the first displayed line they
// beat, so the display stays ordered by value.
void slot_insert(const PvLine& line, const SearchThread& th, int pv_index) {
    int k = 0;
    while (k < pv_index && report_slots[k].value >= line.value) k++;
    if (k < pv_index)
        for (int j = pv_index; j > k; j--) report_slots[j] = report_slots[j - 1];
    slot_fill(report_slots[k], line, th);
}

// Every line of the block shows the search's time and nodes at printing, not
// those of the moment its slot was filled, nor those of the thread that
// filled it (a helper's clock starts later): a GUI plots them and divides
// one by the other, and lines printed under the output lock then never go
// back in either.
void slots_print(int bound) {
    if (bound == BOUND_NONE) return;
    double time_ms = search_elapsed() * 1000.0;
    long long nodes = static_cast<long long>(report_nodes_total());
    for (int k = 0; k <= search_limits.extra_pv_lines; k++) {
        const ReportSlot& s = report_slots[k];
        if (s.pv_text[0] == '\0') continue;  // a slot no line has reached yet
        uci_send("info multipv %d depth %d seldepth %d score %s %d%s time %.0f nodes %lld pv %s", k + 1, s.depth,
                 s.seldepth, s.mate != 0 ? "mate" : "cp", s.mate != 0 ? s.mate : s.value, bound_suffix(bound),
                 time_ms, nodes, s.pv_text);
    }
}

void write_currmove(const SearchThread& th) {
    char text[8];
    move_format_for(root_board, static_cast<Move>(th.root_move), text, sizeof text);
    uci_send("info currmove %s currmovenumber %d", text, th.root_move_index + 1);
}

// The one lock of the search's output: every thread offers its new lines to
// the shared slots, and the display they print must stay in one piece.
PlatformLock* output_lock() {
    static PlatformLock* lock = platform_lock_create();
    return lock;
}

// Under the output lock. A thread's best line replaces the display only when
// it is deeper, or as deep and better. With several lines the display is
// thread 0's alone: its further lines are always taken, and a helper's single
// line, usually deeper, would push them down beside a copy of their own
// first move.
void slots_offer(const SearchThread& th) {
    const PvLine& line0 = th.pv_store[0];
    const PvLine& line = th.pv_store[th.pv_index];
    bool accepted;
    if (th.pv_index > 0)
        accepted = true;
    else if (!search_is_main(th) && search_limits.extra_pv_lines > 0)
        accepted = false;
    else
        accepted = line0.depth > report_slots[0].depth ||
                   (line0.depth == report_slots[0].depth && line0.value > report_slots[0].value);
    if (!accepted) return;
    if (th.pv_index == 0)
        slot_fill(report_slots[0], line, th);
    else
        slot_insert(line, th, th.pv_index);
    bool complete = line.depth > 1 || (line.depth == 1 && th.pv_index == search_limits.extra_pv_lines);
    if (complete && search_switches.write_info) slots_print(line.bound);
}

}  // namespace

int report_mate_distance(int value) {
    if (value > VALUE_MATE_BOUND) return (VALUE_MATE + 1 - value) / 2;
    if (value < -VALUE_MATE_BOUND) return -((value + VALUE_MATE) / 2);
    return 0;
}

void pv_write_text(const Move* pv, char* text, int size) {
    int length = 0;
    text[0] = '\0';
    for (int i = 0; pv[i] != MOVE_NONE; i++) {
        int separator = length > 0 ? 1 : 0;
        // Room for the separator, the longest move (5 characters) and the end.
        if (size - length - separator < 6) break;
        if (separator) text[length++] = ' ';
        move_format_for(root_board, pv[i], text + length, size - length);
        length += static_cast<int>(std::strlen(text + length));
    }
}

void report_clear_slots() {
    for (ReportSlot& s : report_slots) {
        s.mate = s.depth = s.seldepth = s.value = 0;
        s.pv_text[0] = '\0';
        s.move = s.ponder = MOVE_NONE;
    }
    played_instead = played_ponder = MOVE_NONE;
}

void report_play_instead(Move move, Move ponder) {
    played_instead = move;
    played_ponder = ponder;
}

uint64_t report_nodes_total() {
    uint64_t sum = 0;
    for (int t = 0; t < search_thread_count; t++) sum += search_node_count(search_threads[t]);
    return sum;
}

void report_pv(SearchThread& th) {
    search_refresh_stats(th);
    platform_lock_enter(output_lock());
    slots_offer(th);
    platform_lock_leave(output_lock());
}

void report_currmove(SearchThread& th) {
    if (!search_is_main(th)) return;
    search_refresh_stats(th);
    if (th.elapsed >= 1.0 && search_switches.write_info) write_currmove(th);
}

void report_periodic(SearchThread& th) {
    search_refresh_stats(th);
    if (!search_is_main(th)) return;
    if (th.elapsed < th.last_info_time + 1.0) return;
    th.last_info_time = th.elapsed;
    if (!search_switches.write_info) return;
    // Time and nodes read and written under the output lock, so that no line
    // of another thread with larger figures can come out in between.
    platform_lock_enter(output_lock());
    double seconds = search_elapsed();
    uint64_t nodes = report_nodes_total();
    uci_send("info time %.0f nodes %lld nps %.0f cpuload %.0f", seconds * 1000.0, static_cast<long long>(nodes),
             search_nps(nodes, seconds), th.cpu_load * 1000.0);
    platform_lock_leave(output_lock());
    uci_send("info hashfull %.0f", tt_usage());
}

void report_iteration(int depth) {
    if (!search_switches.write_info) return;
    const SearchThread& th = search_threads[0];
    platform_lock_enter(output_lock());
    double seconds = search_elapsed();
    uint64_t nodes = report_nodes_total();
    uci_send("info depth %d seldepth %d time %.0f nodes %lld nps %.0f", depth, th.seldepth, seconds * 1000.0,
             static_cast<long long>(nodes), search_nps(nodes, seconds));
    platform_lock_leave(output_lock());
}

namespace {

// One line: the first of the deepest line 0 among the threads, ties to the
// lower index.
void best_of_deepest_thread(Move& move, Move& ponder) {
    int chosen = 0;
    for (int t = 1; t < search_thread_count; t++) {
        const PvLine& a = search_threads[t].pv_store[0];
        const PvLine& b = search_threads[chosen].pv_store[0];
        if (a.depth > b.depth || (a.depth == b.depth && a.value > b.value)) chosen = t;
    }
    const PvLine& best = search_threads[chosen].pv_store[0];
    move = static_cast<Move>(best.move);
    ponder = best.pv[0] == best.move ? best.pv[1] : MOVE_NONE;
}

}  // namespace

// With several lines the display is thread 0's, and a deeper helper's move
// would be played under a first line that shows another: the move played is
// then the one shown as line 1. A move to play instead (a limited strength's
// choice among the lines shown) goes before both.
void report_best_move() {
    uint64_t nodes = report_nodes_total();
    const SearchThread& main = search_threads[0];
    uci_send("info time %.0f nodes %lld nps %.0f cpuload %.0f", main.elapsed * 1000.0, static_cast<long long>(nodes),
             search_nps(nodes, main.elapsed), main.cpu_load * 1000.0);
    uci_send("info hashfull %.0f", tt_usage());

    Move move, ponder;
    if (played_instead != MOVE_NONE) {
        move = played_instead;
        ponder = played_ponder;
    } else if (search_limits.extra_pv_lines > 0) {
        move = report_slots[0].move;
        ponder = report_slots[0].ponder;
    } else {
        best_of_deepest_thread(move, ponder);
    }
    if (move == MOVE_NONE) {
        // Mate or stalemate on the board: GUIs show the score of the position
        // from a line of its own, then take the protocol's null move.
        if (root_moves.count == 0) uci_send("info depth 0 score %s 0", board_in_check(root_board) ? "mate" : "cp");
        uci_send("bestmove 0000");
        return;
    }
    char move_text[8], ponder_text[8];
    move_format_for(root_board, move, move_text, sizeof move_text);
    if (ponder != MOVE_NONE && ponder != MOVE_NULL) {
        move_format_for(root_board, ponder, ponder_text, sizeof ponder_text);
        uci_send("bestmove %s ponder %s", move_text, ponder_text);
    } else {
        uci_send("bestmove %s", move_text);
    }
}
