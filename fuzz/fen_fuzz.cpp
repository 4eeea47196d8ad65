// FEN reader: any text either sets a board that holds together or is
// rejected with one of the reader's messages; no text ends the process.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "board/board.h"
#include "fuzz_support.h"

namespace {

constexpr size_t FEN_CAP = 4096;
const char* const EXPECTED[] = {nullptr};
Board board;
char text[FEN_CAP + 1];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_init(EXPECTED);
    fuzz_text(data, size, FEN_CAP, text);
    FenResult r = board_read_fen(board, text);
    if (r.status == FEN_OK) {
        fuzz_check_board(board);
        return 0;
    }
    char message[64];
    board_fen_message(r, message, sizeof message);
    if (message[0] == '\0') fuzz_finding("a rejected FEN without a message");
    if (r.status == FEN_BAD && (r.pos < 0 || static_cast<size_t>(r.pos) > std::strlen(text)))
        fuzz_finding("a fault position outside the text");
    return 0;
}
