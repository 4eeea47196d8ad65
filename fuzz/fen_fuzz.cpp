// FEN reader: any text either sets a board that holds together or is
// rejected with one of the reader's messages, read as chess and again as
// Chess960; no text ends the process.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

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
    for (bool chess960 : {false, true}) {
        FenResult r = board_read_fen(board, text, chess960);
        if (r.status == FEN_OK) {
            fuzz_check_board(board);
            continue;
        }
        char message[64];
        board_fen_message(r, message, sizeof message);
        if (message[0] == '\0') fuzz_finding("a rejected FEN without a message");
        if (r.status == FEN_BAD && (r.pos < 0 || static_cast<size_t>(r.pos) > std::strlen(text)))
            fuzz_finding("a fault position outside the text");
    }
    return 0;
}
