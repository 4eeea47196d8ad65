// Move text: move_parse on its own, and the position command's move list,
// which must stop at the first move that is not legal instead of playing it.
// The first byte picks one of a few positions rich in special moves, two of
// them Chess960, where castling is the king taking its own rook.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "board/board.h"
#include "board/legal.h"
#include "board/move.h"
#include "fuzz_support.h"
#include "uci/options.h"
#include "uci/position.h"
#include "uci/state.h"

namespace {

const struct {
    const char* fen;
    bool chess960;
} POSITIONS[] = {
    {START_FEN, false},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},  // both castles, many captures
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", false},        // en passant
    {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", false},                              // promotions with capture
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false},                                 // Black castles
    {"1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1", true},  // king and rook trade squares
    {"r5kr/8/8/8/8/8/8/R5KR b HAha - 0 1", true},                    // the king already on g8
};
constexpr int POSITION_COUNT = sizeof POSITIONS / sizeof POSITIONS[0];
constexpr size_t TEXT_CAP = 60000;
const char* const EXPECTED[] = {nullptr};  // the FENs are good, move text never ends the process

Board board;
char text[TEXT_CAP + 1];
char line[TEXT_CAP + 200];

bool move_is_legal_here(Move m) {
    MoveList legal;
    movegen_legal(legal, board);
    for (int i = 0; i < legal.count; i++)
        if (legal.moves[i] == m) return true;
    return false;
}

// A legal move read from text formats back to that text. (Text that is no
// legal move may parse to anything: the parser makes no legality test, and
// the position command drops what is not in the legal list.)
void check_parse(const char* t) {
    Move m = move_parse(t, board);
    if (m == MOVE_NONE || !move_is_legal_here(m)) return;
    char back[8];
    if (!move_format_for(board, m, back, sizeof back)) fuzz_finding("move_format failed");
    size_t n = std::strlen(back);
    if (std::strncmp(back, t, n) != 0 || (t[n] != '\0' && t[n] != ' ')) fuzz_finding("parsed move formats differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_init(EXPECTED);
    if (size == 0) return 0;
    const auto& position = POSITIONS[data[0] % POSITION_COUNT];
    const char* fen = position.fen;
    fuzz_text(data + 1, size - 1, TEXT_CAP, text);
    board_from_fen(board, fen, position.chess960);
    option_store("UCI_Chess960", position.chess960 ? "true" : "false");
    check_parse(text);
    std::snprintf(line, sizeof line, "position fen %s moves %s", fen, text);
    text_squeeze_spaces(line);  // as the interpreter hands the line on
    uci_position(line);
    fuzz_check_board(game_board);
    return 0;
}
