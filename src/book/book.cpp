// Opening book. The file stays open between searches and each lookup reads
// the records it needs straight from it: a binary search for the position's
// first record, then the run of records with the same key.
#include "book/book.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "board/legal.h"
#include "board/move.h"
#include "base/util.h"

namespace {

FILE* book_file = nullptr;
int64_t book_records = 0;

constexpr int MOVE_BITS = 0xFFF;  // from- and to-index of a move

// Whole records only: trailing bytes of a partly written file are ignored.
int64_t file_records(const char* routine) {
    if (std::fseek(book_file, 0, SEEK_END) != 0) fatal_error("%s(): fseek(): %s\n", routine, std::strerror(errno));
    long length = std::ftell(book_file);
    if (length < 0) fatal_error("%s(): ftell(): %s\n", routine, std::strerror(errno));
    return length / BOOK_RECORD_SIZE;
}

// A directory opens for reading and reports an enormous length; only a read
// shows that it cannot serve as a book.
bool first_byte_readable() {
    if (book_records == 0) return true;
    if (std::fseek(book_file, 0, SEEK_SET) != 0) return false;
    return std::fgetc(book_file) != EOF;
}

// Other tools write castling as the king taking its own rook (e1h1); the
// engine's castle move names the king's two-file step (e1g1). Returns the
// two-file form of such a record, or 0 when the record is no castling.
int castle_two_file_form(int record) {
    static const int FORMS[4][3] = {{4, 7, 6}, {4, 0, 2}, {60, 63, 62}, {60, 56, 58}};
    int from = (record >> 6) & 63, to = record & 63;
    if ((record & ~MOVE_BITS) != 0) return 0;
    for (const auto& f : FORMS)
        if (from == f[0] && to == f[1]) return (f[0] << 6) | f[2];
    return 0;
}

}  // namespace

void book_reset() {
    book_file = nullptr;
    book_records = 0;
}

void book_open(const char* name) {
    book_close();
    book_file = std::fopen(name, "rb");
    if (book_file == nullptr) return;
    // Unbuffered: a stream buffer would keep serving the old bytes of a book
    // rewritten in place; a lookup reads only a few dozen records anyway.
    std::setvbuf(book_file, nullptr, _IONBF, 0);
    book_records = file_records("book_open");
    if (!first_byte_readable()) {
        std::fclose(book_file);
        book_reset();
    }
}

void book_close() {
    if (book_file == nullptr) return;
    FILE* f = book_file;
    book_reset();
    if (std::fclose(f) != 0) fatal_error("book_close(): fclose(): %s\n", std::strerror(errno));
}

void book_reload(bool own_book, const char* file) {
    book_close();
    if (own_book) book_open(file);
}

bool book_is_open() { return book_file != nullptr; }

int64_t book_record_count() { return book_records; }

uint64_t read_integer(int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; i++) {
        int c = std::fgetc(book_file);
        if (c == EOF) {
            if (std::feof(book_file)) fatal_error("read_integer(): fgetc(): EOF reached\n");
            fatal_error("read_integer(): fgetc(): %s\n", std::strerror(errno));
        }
        value = (value << 8) | static_cast<unsigned>(c);
    }
    return value;
}

BookEntry read_entry(int64_t n) {
    if (std::fseek(book_file, static_cast<long>(n * BOOK_RECORD_SIZE), SEEK_SET) != 0)
        fatal_error("read_entry(): fseek(): %s\n", std::strerror(errno));
    BookEntry e;
    e.key = read_integer(8);
    e.move = static_cast<uint16_t>(read_integer(2));
    e.weight = static_cast<uint16_t>(read_integer(2));
    e.spare1 = static_cast<uint16_t>(read_integer(2));
    e.spare2 = static_cast<uint16_t>(read_integer(2));
    return e;
}

int64_t book_find_first(uint64_t key) {
    if (book_records == 0) return 0;
    int64_t lo = 0, hi = book_records - 1;
    while (lo < hi) {
        int64_t mid = (lo + hi) / 2;
        if (key <= read_entry(mid).key)
            hi = mid;
        else
            lo = mid + 1;
    }
    return read_entry(lo).key == key ? lo : book_records;
}

// Exact from/to bits first, so a rook's e1h1 stays a rook move; a promotion
// record (bits 12-15 set) matches nothing.
Move book_match_move(Board& b, int record) {
    MoveList list;
    movegen_legal(list, b);
    for (int i = 0; i < list.count; i++)
        if ((list.moves[i] & MOVE_BITS) == record) return list.moves[i];
    int castle = castle_two_file_form(record);
    if (castle == 0) return MOVE_NONE;
    for (int i = 0; i < list.count; i++)
        if (move_is_castle(list.moves[i]) && (list.moves[i] & MOVE_BITS) == castle) return list.moves[i];
    return MOVE_NONE;
}

// Each record replaces the choice so far with probability weight / sum of the
// weights seen, which leaves every record of the position chosen in
// proportion to its weight.
Move book_pick_move(Board& b) {
    if (book_file == nullptr) return MOVE_NONE;
    // The book is keyed for the standard array: from any other a right of
    // the same key castles with other squares, so its moves are not ours.
    if (b.castling.any_array) return MOVE_NONE;
    // Measured again at every lookup: a book rewritten in place since it was
    // opened must not be read past its new end.
    book_records = file_records("book_pick_move");
    if (book_records == 0) return MOVE_NONE;
    int chosen = 0;
    uint64_t sum = 0;
    for (int64_t n = book_find_first(b.key); n < book_records; n++) {
        BookEntry e = read_entry(n);
        if (e.key != b.key) break;
        sum += e.weight;
        double threshold = std::floor(random_draw() / 32768.0 * static_cast<double>(sum));
        if (e.weight > threshold) chosen = e.move;
    }
    if (chosen == 0) return MOVE_NONE;
    return book_match_move(b, chosen);
}
