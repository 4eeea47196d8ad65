// The two symmetries of the evaluation. Swapping the colours (ranks
// mirrored, White's men become Black's, the other side to move) negates every
// White-positive term and swaps every per-colour fact; mirroring the wings
// (file a becomes file h) changes nothing but the files a fact names. Castling
// rights name a wing, so a wing mirror drops them.
#pragma once

#include <string>

#include "board/board.h"
#include "board/tables.h"
#include "fixture.h"

enum BoardTransform { SAME = 0, COLOURS_SWAPPED = 1, WINGS_MIRRORED = 2 };
constexpr int TRANSFORMS[] = {SAME, COLOURS_SWAPPED, WINGS_MIRRORED, COLOURS_SWAPPED | WINGS_MIRRORED};

inline Square square_transformed(Square sq, int transform) {
    return sq ^ (transform & COLOURS_SWAPPED ? MIRROR_ROWS : 0) ^ (transform & WINGS_MIRRORED ? MIRROR_FILES : 0);
}

// FEN of the board after the transform (a combination of the flags above).
inline std::string fen_transformed(const Board& b, int transform) {
    bool swap = transform & COLOURS_SWAPPED;
    std::string fen;
    for (int rank = 7; rank >= 0; rank--) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            Piece p = b.square[square_transformed(square_at(file + 4, rank + 4), transform)];
            if (p == EMPTY) {
                empty++;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += PIECE_LETTERS[piece_to_index[p] ^ (swap ? 1 : 0)];
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    fen += (b.turn == WHITE) != swap ? " w " : " b ";
    int flags = transform & WINGS_MIRRORED ? 0 : b.castle_flags;
    if (swap) flags = ((flags & 3) << 2) | ((flags >> 2) & 3);
    std::string castle;
    for (int i = 0; i < 4; i++)
        if (flags & (1 << i)) castle += "KQkq"[i];
    fen += castle.empty() ? "-" : castle;
    fen += ' ';
    if (b.en_passant_square) {
        Square ep = square_transformed(b.en_passant_square, transform);
        fen += file_letter(square_file(ep));
        fen += row_digit(square_row(ep));
    } else {
        fen += '-';
    }
    return fen + " 0 1";
}

inline std::string fen_transformed(const std::string& fen, int transform) {
    Board b;
    board_from_fen(b, fen.c_str());
    return fen_transformed(b, transform);
}

// An 8-bit file set (bit 0 the a-file) seen in the wing mirror.
inline int file_set_mirrored(int set) {
    int m = 0;
    for (int i = 0; i < 8; i++)
        if (set & (1 << i)) m |= 1 << (7 - i);
    return m;
}

inline const char* transform_name(int transform) {
    static const char* const NAMES[] = {"as given", "colours swapped", "wings mirrored",
                                        "colours swapped, wings mirrored"};
    return NAMES[transform];
}

// Runs check(board, transform) on the position as given and under each
// transform, with the case and the transformed FEN in every failure.
template <typename Check>
void for_each_transform(const char* what, const char* fen, Check check) {
    for (int transform : TRANSFORMS) {
        std::string transformed = fen_transformed(fen, transform);
        SCOPED_TRACE(std::string(what) + " (" + transform_name(transform) + "): " + transformed);
        check(board_of(transformed), transform);
    }
}
