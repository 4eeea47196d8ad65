#include "reference.h"

#include "egbb_score.h"

#include "board/attack.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/tables.h"

namespace {

const Piece WHITE_MAN[REF_MEN] = {WHITE_QUEEN, WHITE_ROOK, WHITE_BISHOP, WHITE_KNIGHT, WHITE_PAWN};
const Piece BLACK_MAN[REF_MEN] = {BLACK_QUEEN, BLACK_ROOK, BLACK_BISHOP, BLACK_KNIGHT, BLACK_PAWN};

RefMan man_of(Piece white_man) {
    int m = 0;
    while (m < REF_MEN && WHITE_MAN[m] != white_man) m++;
    return static_cast<RefMan>(m);
}

void empty_board(Board& b) {
    for (int sq = 0; sq < 256; sq++) b.square[sq] = EDGE;
    for (int i = 0; i < 64; i++) b.square[index_to_square[i]] = EMPTY;
    b.castle_flags = 0;
    b.en_passant_square = 0;
    b.fifty_count = 0;
}

bool kings_touch(int a, int c) {
    int df = a % 8 - c % 8, dr = a / 8 - c / 8;
    return df >= -1 && df <= 1 && dr >= -1 && dr <= 1;
}

// A child position as the solver sees it: an index into the same table, or
// a value already known (bare kings, or a promotion into a solved table),
// packed into one int so that all children of a table fit in memory.
struct Child {
    int index;  // -1 when known
    RefValue value;
    int plies;
};

int child_pack(const Child& c) { return c.index >= 0 ? c.index : -1 - (c.value * 256 + c.plies); }

Child child_unpack(int packed) {
    if (packed >= 0) return {packed, REF_UNKNOWN, 0};
    int known = -1 - packed;
    return {-1, static_cast<RefValue>(known / 256), known % 256};
}

Child classify(const Board& b, RefMan man, const RefTable tables[REF_MEN]) {
    if (b.total_count == 2) return {-1, REF_DRAW, 0};
    Square sq = b.piece_count[WHITE] > 1 ? b.piece_list[WHITE][1] : b.pawn_list[WHITE][0];
    RefMan now = man_of(b.square[sq]);
    int index = ref_index(b.turn, square_to_index[board_king(b, WHITE)], square_to_index[board_king(b, BLACK)],
                          square_to_index[sq]);
    if (now == man) return {index, REF_UNKNOWN, 0};
    return {-1, tables[now].value[index], tables[now].plies[index]};
}

void solve(RefTable tables[REF_MEN], RefMan man) {
    RefTable& t = tables[man];
    t.value.assign(REF_POSITIONS, REF_ILLEGAL);
    t.plies.assign(REF_POSITIONS, 0);
    std::vector<int> first(REF_POSITIONS + 1, 0);
    std::vector<int> children;
    int longest_known = 0;
    Board b;
    MoveList list;
    for (int i = 0; i < REF_POSITIONS; i++) {
        first[i] = static_cast<int>(children.size());
        if (!ref_board(b, man, i, false)) continue;
        movegen_legal(list, b);
        if (list.count == 0) {
            t.value[i] = board_in_check(b) ? REF_LOSS : REF_DRAW;
            continue;
        }
        t.value[i] = REF_UNKNOWN;
        for (int k = 0; k < list.count; k++) {
            UndoRecord u;
            move_make(b, list.moves[k], u);
            Child c = classify(b, man, tables);
            move_unmake(b, list.moves[k], u);
            if (c.index < 0 && c.plies > longest_known) longest_known = c.plies;
            children.push_back(child_pack(c));
        }
    }
    first[REF_POSITIONS] = static_cast<int>(children.size());

    // Round k decides the positions whose distance to mate is k plies: a win
    // has a reply lost in k - 1, a loss has only replies won within k - 1. A
    // position decided in this round has distance k, so it is not yet used by
    // its neighbours in the same round.
    bool changed = true;
    for (int k = 1; changed || k <= longest_known + 1; k++) {
        changed = false;
        for (int i = 0; i < REF_POSITIONS; i++) {
            if (t.value[i] != REF_UNKNOWN) continue;
            bool win = false, loss = true;
            for (int c = first[i]; c < first[i + 1]; c++) {
                const Child ch = child_unpack(children[c]);
                RefValue v = ch.index < 0 ? ch.value : t.value[ch.index];
                int plies = ch.index < 0 ? ch.plies : t.plies[ch.index];
                bool decided = v != REF_UNKNOWN && plies <= k - 1;
                if (decided && v == REF_LOSS) win = true;
                if (!(decided && v == REF_WIN)) loss = false;
            }
            if (win || loss) {
                t.value[i] = win ? REF_WIN : REF_LOSS;
                t.plies[i] = static_cast<uint8_t>(k);
                changed = true;
            }
        }
    }
    for (RefValue& v : t.value)
        if (v == REF_UNKNOWN) v = REF_DRAW;
}

}  // namespace

bool ref_board(Board& b, RefMan man, int index, bool black_holds) {
    int man_sq = index % 64, black_king = (index / 64) % 64, white_king = (index / 4096) % 64, turn = index / 262144;
    if (man_sq == white_king || man_sq == black_king || kings_touch(white_king, black_king)) return false;
    if (man == REF_PAWN && (man_sq < 8 || man_sq >= 56)) return false;
    // The mirror: ranks flipped, colours swapped; the index's side to move
    // is then the other colour.
    const int flip = black_holds ? 56 : 0;
    const int holder = black_holds ? BLACK : WHITE;
    empty_board(b);
    b.square[index_to_square[white_king ^ flip]] = black_holds ? BLACK_KING : WHITE_KING;
    b.square[index_to_square[black_king ^ flip]] = black_holds ? WHITE_KING : BLACK_KING;
    b.square[index_to_square[man_sq ^ flip]] = black_holds ? BLACK_MAN[man] : WHITE_MAN[man];
    // With the bare king to move the set-up is always legal (the kings do not
    // touch); whether the bare king then stands in check decides whether the
    // holder of the man may be the side to move.
    b.turn = holder ^ 1;
    board_init_list(b);
    if (turn == 1) return true;
    if (board_in_check(b)) return false;
    b.turn = holder;
    board_init_list(b);
    return true;
}


RefPosition ref_random_position(std::mt19937& rng) {
    Board b;
    for (;;) {
        RefPosition p{static_cast<RefMan>(rng() % REF_MEN), static_cast<int>(rng() % REF_POSITIONS), rng() % 2 == 1};
        if (ref_board(b, p.man, p.index, p.black_holds)) return p;
    }
}

const RefTable* ref_tables() {
    static RefTable tables[REF_MEN];
    static bool solved = false;
    if (!solved) {
        for (int m = 0; m < REF_MEN; m++) solve(tables, static_cast<RefMan>(m));
        solved = true;
    }
    return tables;
}

int ref_expected_score(const RefTable& t, int index) {
    switch (t.value[index]) {
        case REF_WIN: return egbb_win_score(t.plies[index]);
        case REF_LOSS: return -egbb_win_score(t.plies[index]);
        default: return 0;
    }
}
