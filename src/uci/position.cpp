// The "position" command: a start position and the moves played from it, on
// the game board.
#include "uci/position.h"

#include <cstring>

#include "board/board.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/movegen.h"
#include "uci/options.h"
#include "uci/state.h"

namespace {

// One move of the list; `text` is advanced past it. MOVE_NONE for text that
// is not a move. Four characters, then a fifth one that is a promotion letter
// unless it ends the word; the kind is inferred from the board, as GUIs send
// castling as the king's two-square step and en passant as a plain pawn move.
Move position_read_move(const char*& text, const Board& b) {
    char word[6] = {0};
    // Never step past the end of the line, however short the last word is.
    for (int i = 0; i < 4; i++) {
        if (text[i] == '\0') {
            text += i;
            return MOVE_NONE;
        }
        word[i] = text[i];
    }
    text += 4;
    if (*text != ' ' && *text != '\0') word[4] = *text++;
    return move_parse(word, b);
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
        board_from_fen(game_board, fen + 4, option_bool("UCI_Chess960"));
    } else {
        board_from_fen(game_board, START_FEN, option_bool("UCI_Chess960"));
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
