// The "position" command: a start position and the moves played from it, on
// the game board.
#include "uci/position.h"

#include <cstring>

#include "base/text.h"
#include "base/util.h"
#include "board/board.h"
#include "board/legal.h"
#include "board/move.h"
#include "board/movegen.h"
#include "uci/options.h"
#include "uci/state.h"

namespace {

constexpr size_t LONGEST_MOVE = 5;  // "e7e8q"
// Room for a word longer than any move, so that it is seen to be none.
constexpr int MOVE_WORD_SIZE = LONGEST_MOVE + 3;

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

// The start position of the line: the FEN after the word "fen", cut before
// "moves", or the initial position. A FEN that cannot be read, or an illegal
// position, is reported and sets nothing, so the GUI's previous position
// stays: a GUI that sent one bad line still has an engine to talk to.
// Chess960 reads the castling field by its rules and writes castles as the
// king taking its rook, also from the standard array.
bool position_read_start(char* line, char* moves, bool chess960, Board& start) {
    char* fen = text_find_word(line, "fen");
    if (fen == nullptr) {
        board_from_fen(start, START_FEN, chess960);
        return true;
    }
    if (moves != nullptr && moves > fen) moves[-1] = '\0';
    fen += 3;
    if (*fen == ' ') fen++;
    FenResult r = board_read_fen(start, fen, chess960);
    if (r.status != FEN_OK) {
        char text[64];
        board_fen_message(r, text, sizeof text);
        uci_send("info string %s", text);
        return false;
    }
    if (r.many_bishops) uci_send("info string illegal position!");
    return true;
}

}  // namespace

// GUIs send castling as the king's two-square step (in Chess960 as the king
// taking its own rook) and en passant as a plain pawn move (move_parse infers
// both from the board), and some send the promotion letter in upper case.
Move uci_read_move(const char* word, const Board& b) {
    char text[MOVE_WORD_SIZE];
    if (std::strlen(word) > LONGEST_MOVE) return MOVE_NONE;
    std::strcpy(text, word);
    if (text[4] >= 'A' && text[4] <= 'Z') text[4] = static_cast<char>(text[4] - 'A' + 'a');
    return move_parse(text, b);
}

void uci_position(char* line) {
    // Too large for the stack of a small thread; the game board stays as it
    // is until the start position is known to be good.
    static Board start;
    char* moves = text_find_word(line, "moves");
    if (!position_read_start(line, moves, option_bool("UCI_Chess960"), start)) return;
    board_clone(game_board, start);
    if (moves == nullptr) return;

    UndoRecord scratch;
    char word[MOVE_WORD_SIZE];
    const char* text = moves + 5;
    while ((text = text_next_word(text, word, sizeof word)) != nullptr) {
        Move m = uci_read_move(word, game_board);
        if (!position_move_playable(m, game_board)) return;
        board_history_compact(game_board);
        move_make(game_board, m, scratch);
    }
}
