// FEN reader: any text either sets a board that holds together or ends in
// the reader's own fatal message.
#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "fuzz_support.h"

namespace {

constexpr size_t FEN_CAP = 4096;
const char* const EXPECTED[] = {FATAL_BAD_FEN, FATAL_ILLEGAL_POSITION, nullptr};
Board board;
char text[FEN_CAP + 1];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_init(EXPECTED);
    fuzz_text(data, size, FEN_CAP, text);
    try {
        board_from_fen(board, text);
    } catch (const FatalExit&) {
        return 0;
    }
    fuzz_check_board(board);
    return 0;
}
