/*
 * Turns moves into text for comparison in tests, either by generating them from a board or from a
 * given array.
 */
#include "support/legal_moves.h"

#include "board/legal.h"
#include "board/move.h"

std::vector<std::string> legal_move_texts(Board& b) {
    MoveList list;
    movegen_legal(list, b);
    std::vector<std::string> texts;
    for (int i = 0; i < list.count; i++) {
        // Eight bytes hold the longest move text, five characters such as "e7e8q", and its
        // terminator.
        char text[8];
        move_format_for(b, list.moves[i], text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> move_texts(const Move* moves, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; i++) {
        char text[8];
        move_format(moves[i], text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}
