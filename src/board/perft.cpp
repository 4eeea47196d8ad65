// Leaf counts over the engine's own legal moves. The last ply is counted from
// the legal list without playing its moves.
#include "board/perft.h"

#include "base/util.h"
#include "board/legal.h"
#include "board/move.h"

// A depth of zero or less counts the position itself as one leaf. Otherwise the board is changed
// and restored move by move, so the caller gets it back as it was.
uint64_t perft(Board& b, int depth) {
    if (depth <= 0) return 1;
    MoveList list;
    movegen_legal(list, b);
    if (depth == 1) return static_cast<uint64_t>(list.count);
    uint64_t leaves = 0;
    // One record serves the whole loop because each move is undone before the next is made; deeper
    // calls use their own.
    UndoRecord u;
    for (int i = 0; i < list.count; ++i) {
        move_make(b, list.moves[i], u);
        leaves += perft(b, depth - 1);
        move_unmake(b, list.moves[i], u);
    }
    return leaves;
}

uint64_t perft_divide(Board& b, int depth) {
    uint64_t total = 0;
    if (depth <= 0) {
        total = 1;
    } else {
        MoveList list;
        movegen_legal(list, b);
        UndoRecord u;
        char text[8];
        for (int i = 0; i < list.count; ++i) {
            Move m = list.moves[i];
            move_make(b, m, u);
            uint64_t count = perft(b, depth - 1);
            move_unmake(b, m, u);
            // The text is made after the unmake, so the board again shows the position in which m
            // is played.
            move_format_for(b, m, text, sizeof text);
            uci_send("%s: %llu", text, static_cast<unsigned long long>(count));
            total += count;
        }
    }
    uci_send("%s", "");
    uci_send("Nodes searched: %llu", static_cast<unsigned long long>(total));
    return total;
}
