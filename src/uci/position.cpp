// The "position" command: a start position and the moves played from it, on
// the game board.
#include "uci/position.h"

#include <cstring>

#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"
#include "search/search.h"

namespace {

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

// One move of the list; `text` is advanced past it. MOVE_NONE for text that
// is not a move. The kind is inferred from the board, as GUIs send castling
// as the king's two-square step and en passant as a plain pawn move.
Move position_read_move(const char*& text, const Board& b) {
    const char* t = text;
    // Never step past the end of the line, however short the last word is.
    for (int i = 0; i < 4; i++)
        if (t[i] == '\0') {
            text = t + i;
            return MOVE_NONE;
        }
    text = t + 4;
    char promotion = '\0';
    if (*text != ' ' && *text != '\0') promotion = *text++;
    if (!is_file(t[0]) || !is_rank(t[1]) || !is_file(t[2]) || !is_rank(t[3])) return MOVE_NONE;

    Square from = square_at(t[0] - 'a' + 4, t[1] - '1' + 4);
    Square to = square_at(t[2] - 'a' + 4, t[3] - '1' + 4);
    int kind = MOVE_NORMAL, promo = 0;
    if (promotion != '\0') {
        const char* letter = std::strchr("nbrq", promotion);
        if (letter == nullptr) return MOVE_NONE;
        kind = MOVE_PROMOTION;
        promo = static_cast<int>(letter - "nbrq");
    }
    Piece p = b.square[from];
    if (piece_is_pawn(p) && to == b.en_passant_square)
        kind = MOVE_EN_PASSANT;
    else if (piece_kind_of[p] == 5 && (to - from == 2 || to - from == -2))
        kind = MOVE_CASTLE;
    return move_build(from, to, kind, promo);
}

// Playing an illegal move would leave the board inconsistent (or a king in
// check), so the list stops at the first move that is not among the legal
// moves of the position reached.
bool position_move_playable(Move m, Board& b) {
    if (m == MOVE_NONE) return false;
    MoveList legal;
    movegen_legal(legal, b);
    for (int i = 0; i < legal.count; i++)
        if (legal.moves[i] == m) return true;
    return false;
}

}  // namespace

void uci_position(char* line) {
    char* fen = std::strstr(line, "fen ");
    char* moves = std::strstr(line, "moves ");
    if (fen != nullptr) {
        if (moves != nullptr) moves[-1] = '\0';
        board_from_fen(game_board, fen + 4);
    } else {
        board_from_fen(game_board, START_FEN);
    }
    if (moves == nullptr) return;

    UndoRecord scratch;
    const char* text = moves + 6;
    while (*text != '\0') {
        Move m = position_read_move(text, game_board);
        if (!position_move_playable(m, game_board)) return;
        board_history_compact(game_board);
        move_make(game_board, m, scratch);
        while (*text == ' ') text++;
    }
}
