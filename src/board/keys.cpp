// The 781 hash constants and the from-scratch key computations. The table is
// the one opening-book files are built with, so a book lookup is a plain key
// comparison; it is generated from data/key_random.txt at build time.
#include "board/keys.h"

#include "board/position.h"

const uint64_t key_random[781] = {
#include "key_random_table.inc"
};
uint64_t keys_storage::castle_key[16];

void keys_init() {
    uint64_t* keys = keys_storage::castle_key;
    for (int flags = 0; flags < 16; flags++) {
        keys[flags] = 0;
        for (int bit = 0; bit < 4; bit++)
            if (flags & (1 << bit)) keys[flags] ^= key_random[KEY_CASTLE_BASE + bit];
    }
}

uint64_t board_key_full(const Board& b) {
    uint64_t key = 0;
    for (int i = 0; i < 64; i++) {
        Square sq = index_to_square[i];
        if (b.square[sq] != EMPTY) key ^= key_piece(b.square[sq], sq);
    }
    key ^= castle_key[b.castle_flags];
    if (b.en_passant_square != 0) key ^= key_en_passant(b.en_passant_square);
    if (b.turn == WHITE) key ^= key_random[KEY_SIDE];
    return key;
}

uint64_t board_pawn_key_full(const Board& b) {
    uint64_t key = 0;
    for (int i = 0; i < 64; i++) {
        Square sq = index_to_square[i];
        if (piece_is_pawn(b.square[sq])) key ^= key_piece(b.square[sq], sq);
    }
    return key;
}

// One entry per piece counted, so a capture or promotion changes the key by
// exactly the entries of the counts that changed.
uint64_t board_material_key_full(const Board& b) {
    uint64_t key = 0;
    for (int t = 0; t < PIECE_INDEX_COUNT; t++)
        for (int n = 0; n < b.index_count[t]; n++) key ^= key_material(t, n);
    return key;
}
