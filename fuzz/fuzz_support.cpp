/*
 * Backs the fuzz harnesses with a filter for fatal messages, a move round trip on accepted boards
 * and bounded text copying. fuzz_init must run first, since it builds the tables and installs the
 * hook that sorts expected exits, thrown as FatalExit, from findings, which abort.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/util.h"
#include "board/keys.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"

namespace {

const char* const* expected_fatal = nullptr;

// Matches by prefix, so "my_malloc(): " covers whatever text follows it; with an empty or null
// list every message aborts.
void fuzz_fatal(const char* message) {
    for (const char* const* p = expected_fatal; p != nullptr && *p != nullptr; p++)
        if (std::strncmp(message, *p, std::strlen(*p)) == 0) throw FatalExit{};
    std::fprintf(stderr, "unexpected fatal exit: %s", message);
    std::abort();
}

// Piece and pawn lists are compared slot by slot, so an unmake that restores the squares but
// reorders a list still counts as a difference.
bool same_position(const Board& a, const Board& b) {
    return std::memcmp(a.square, b.square, sizeof a.square) == 0 &&
           std::memcmp(a.piece_list, b.piece_list, sizeof a.piece_list) == 0 &&
           std::memcmp(a.pawn_list, b.pawn_list, sizeof a.pawn_list) == 0 && a.key == b.key &&
           a.pawn_key == b.pawn_key && a.material_key == b.material_key && a.turn == b.turn &&
           a.castle_flags == b.castle_flags && a.en_passant_square == b.en_passant_square &&
           a.fifty_count == b.fifty_count && a.history_size == b.history_size;
}

}  // namespace

void fuzz_finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

void fuzz_init(const char* const* expected) {
    static bool tables = false;
    if (!tables) {
        tables_init();
        keys_init();
        tables = true;
    }
    // Set on every call, unlike the tables; only the pointer is kept, so the list must outlive the
    // run.
    expected_fatal = expected;
    fatal_hook = fuzz_fatal;
}

void fuzz_check_board(Board& b) {
    if (!board_is_consistent(b)) fuzz_finding("accepted board is inconsistent");
    static Board before;  // too large for every frame of a deep fuzz stack
    board_clone(before, b);
    MoveList list;
    movegen_legal(list, b);
    for (int i = 0; i < list.count; i++) {
        Move m = list.moves[i];
        char text[8];
        if (!move_format_for(b, m, text, sizeof text)) fuzz_finding("move_format failed");
        if (move_parse(text, b) != m) fuzz_finding("move text does not parse back to its move");
        UndoRecord u;
        move_make(b, m, u);
        if (!board_is_consistent(b)) fuzz_finding("inconsistent after move_make");
        move_unmake(b, m, u);
        if (!same_position(b, before)) fuzz_finding("move_unmake did not restore the board");
    }
}

void fuzz_text(const uint8_t* data, size_t size, size_t cap, char* out) {
    // `out` needs cap + 1 bytes: 5000 bytes with cap 4096 put the terminator at out[4096]. A zero
    // byte inside the data ends the text early.
    size_t n = size < cap ? size : cap;
    std::memcpy(out, data, n);
    out[n] = '\0';
}
