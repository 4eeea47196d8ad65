// Basic types and constants shared by every module of the engine.
#pragma once

#include <cstdint>

using Square = int;  // index into the 16 x 16 mailbox; a1 = 0x44, h8 = 0xBB
using Piece = int;   // piece code built from the PIECE_FLAG_* bits
using Move = uint16_t;

constexpr int WHITE = 0;
constexpr int BLACK = 1;

constexpr int PIECE_FLAG_WHITE = 1;
constexpr int PIECE_FLAG_BLACK = 2;
constexpr int PIECE_FLAG_WHITE_PAWN = 4;
constexpr int PIECE_FLAG_BLACK_PAWN = 8;
constexpr int PIECE_FLAG_KNIGHT = 16;
constexpr int PIECE_FLAG_BISHOP = 32;
constexpr int PIECE_FLAG_ROOK = 64;
constexpr int PIECE_FLAG_KING = 128;

constexpr Piece EMPTY = 0;
constexpr Piece EDGE = 16;
constexpr Piece WHITE_PAWN = 5;
constexpr Piece BLACK_PAWN = 10;
constexpr Piece WHITE_KNIGHT = 17;
constexpr Piece BLACK_KNIGHT = 18;
constexpr Piece WHITE_BISHOP = 33;
constexpr Piece BLACK_BISHOP = 34;
constexpr Piece WHITE_ROOK = 65;
constexpr Piece BLACK_ROOK = 66;
constexpr Piece WHITE_QUEEN = 97;
constexpr Piece BLACK_QUEEN = 98;
constexpr Piece WHITE_KING = 129;
constexpr Piece BLACK_KING = 130;

// Piece kinds as piece_kind_of gives them, the order of the PieceIndex pairs.
constexpr int KIND_PAWN = 0;
constexpr int KIND_KNIGHT = 1;
constexpr int KIND_BISHOP = 2;
constexpr int KIND_ROOK = 3;
constexpr int KIND_QUEEN = 4;
constexpr int KIND_KING = 5;

// PieceIndex order P p N n B b R r Q q K k.
constexpr int PIECE_INDEX_COUNT = 12;
constexpr const char* PIECE_LETTERS = "PpNnBbRrQqKk";

// Move encoding: to (bits 0-5), from (6-11), promotion piece (12-13), kind (14-15).
constexpr Move MOVE_NONE = 0;
constexpr Move MOVE_NULL = 11;
constexpr int MOVE_NORMAL = 0;
constexpr int MOVE_CASTLE = 1;
constexpr int MOVE_PROMOTION = 2;
constexpr int MOVE_EN_PASSANT = 3;

// Castle flags.
constexpr int CASTLE_WHITE_SHORT = 1;
constexpr int CASTLE_WHITE_LONG = 2;
constexpr int CASTLE_BLACK_SHORT = 4;
constexpr int CASTLE_BLACK_LONG = 8;

// Scores, centipawns from the side to move's view.
constexpr int VALUE_MATE = 30000;
constexpr int VALUE_MATE_BOUND = 29744;
constexpr int VALUE_BITBASE_BAND = 3000;
constexpr int VALUE_NONE = -32767;
