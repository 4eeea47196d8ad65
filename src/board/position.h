// The position record: mailbox, piece and pawn lists, counters, incremental
// sums, keys and the key history, with the queries that only read it.
// Plain data: copying it byte for byte gives an independent valid board.
#pragma once

#include "board/types.h"

// Keys of the game and of the search line, one per ply, for the repetition test.
constexpr int HISTORY_CAPACITY = 4096;

// How a game castles: fixed by its start position and the same for every
// position reached from it, so moves only ever read it. The rights are the
// castle flags' bits in their order: white short, white long, black short,
// black long.
struct CastleSetup {
    Square rook[4];       // each right's rook on its home square
    Move move[4];         // each right's castle move: the king to the g- or c-file
    uint64_t empty[4];    // squares that must be empty, the king and that rook aside
    uint64_t crossed[4];  // squares the king crosses or lands on (Chess960 arrays)
    uint8_t keep[64];     // the flags a move from or to the square (64-index) leaves standing
    // A right's king is off the e-file or its rook off the corner: castling
    // by the Chess960 rules, with every square the king crosses tested.
    bool any_array;
    // The game is Chess960: its FEN takes rook files for castling rights,
    // and castling is written as the king taking its own rook.
    bool chess960;
};

struct Board {
    int square[256];
    int list_index[256];
    int piece_list[2][32];
    int piece_count[2];
    int pawn_list[2][16];
    int pawn_count[2];
    int total_count;
    int index_count[16];
    int pawn_files[2][16];
    int history_size;
    // From turn to material_key: what a move's undo record keeps, in the
    // record's order, so that saving and restoring are block copies.
    int turn;
    int castle_flags;
    int en_passant_square;
    int fifty_count;
    int capture_square;
    int moved_piece;
    // The move that reached this position: MOVE_NONE on a set-up board,
    // MOVE_NULL after a pass. Lets the checkers be found from its squares.
    int last_move;
    int pst_opening;
    int pst_endgame;
    uint64_t key;
    uint64_t pawn_key;
    uint64_t material_key;
    // The occupied squares as bits (board/bits.h), kept with the mailbox;
    // the same squares by piece (in PieceIndex order) and by side.
    uint64_t occupied;
    uint64_t piece_bits[PIECE_INDEX_COUNT];
    uint64_t side_bits[2];
    CastleSetup castling;
    uint64_t history[HISTORY_CAPACITY];
};

inline Square board_king(const Board& b, int colour) { return b.piece_list[colour][0]; }

// A repetition can only reach back over the current run of reversible plies,
// and only positions with the same side to move (every second ply) can match.
// Two plies back cannot be a real repetition (it needs two null moves), so the
// first candidate is four plies back.
inline bool board_is_repeated(const Board& b) {
    for (int k = 4; k <= b.fifty_count && k <= b.history_size; k += 2)
        if (b.history[b.history_size - k] == b.key) return true;
    return false;
}
