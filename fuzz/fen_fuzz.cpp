// FEN reader: any text either sets a board that holds together or ends in
// the reader's own fatal message, read as chess and again as Chess960.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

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
    for (bool chess960 : {false, true}) {
        try {
            board_from_fen(board, text, chess960);
        } catch (const FatalExit&) {
            continue;
        }
        fuzz_check_board(board);
    }
    return 0;
}
