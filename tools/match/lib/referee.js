// The referee of one game: the rules of chess or of Chess960, from chessops.
// Moves come and go as UCI texts in the form the engines of that game write
// them: castling as the king's two-file step in chess (e1g1), as the king
// taking its own rook in Chess960 (e1h1, b8a8). A text in the other form is
// no move of the game, whatever a lenient library would make of it.
import { Chess, castlingSide } from 'chessops/chess';
import { parseFen, makeFen } from 'chessops/fen';
import { makeSanAndPlay } from 'chessops/san';
import { SquareSet } from 'chessops/squareSet';
import { makeUci, kingCastlesTo, squareRank } from 'chessops/util';

const PROMOTIONS = ['queen', 'rook', 'bishop', 'knight'];

// Castling rights of chess: a king on e1 or e8 with the rook in its corner.
// chessops reads KQkq as X-FEN, where a king elsewhere castles with its
// outermost rook; an engine playing chess drops those rights instead.
function standardRights(setup) {
  let rights = SquareSet.empty();
  for (const [color, king, rooks] of [['white', 4, [0, 7]], ['black', 60, [56, 63]]]) {
    if (setup.board.kingOf(color) !== king) continue;
    for (const rook of rooks) if (setup.castlingRights.has(rook)) rights = rights.with(rook);
  }
  return rights;
}

// The position of a FEN, or the reason it is none.
export function refereePosition(fen, chess960 = false) {
  const setup = parseFen(fen);
  if (setup.isErr) return { error: setup.error.message };
  if (!chess960) setup.value.castlingRights = standardRights(setup.value);
  const pos = Chess.fromSetup(setup.value);
  if (pos.isErr) return { error: pos.error.message };
  return { pos: pos.value };
}

export class Referee {
  constructor(fen, chess960, pos) {
    this.chess960 = chess960;
    if (pos) {
      this.pos = pos;
    } else {
      const r = refereePosition(fen, chess960);
      if (r.error) throw new Error(`bad start position "${fen}": ${r.error}`);
      this.pos = r.pos;
    }
    this.sans = [];
    // How often each position (placement, side, rights, usable en passant)
    // has stood on the board, for the threefold repetition.
    this.seen = new Map();
    this.count();
    this.legal = null;
  }

  count() {
    const key = makeFen(this.pos.toSetup(), { epd: true });
    this.seen.set(key, (this.seen.get(key) || 0) + 1);
    this.lastKey = key;
  }

  // Every legal move of the side to move, text to chessops move.
  moves() {
    if (this.legal) return this.legal;
    const pos = this.pos;
    const legal = new Map();
    for (const [from, dests] of pos.allDests()) {
      const piece = pos.board.get(from);
      for (const to of dests) {
        const move = { from, to };
        const side = castlingSide(pos, move);
        if (side) {
          const text = this.chess960 ? makeUci(move) : makeUci({ from, to: kingCastlesTo(pos.turn, side) });
          legal.set(text, move);
        } else if (piece.role === 'pawn' && (squareRank(to) === 0 || squareRank(to) === 7)) {
          for (const promotion of PROMOTIONS) {
            const m = { from, to, promotion };
            legal.set(makeUci(m), m);
          }
        } else {
          legal.set(makeUci(move), move);
        }
      }
    }
    this.legal = legal;
    return legal;
  }

  legalTexts() { return new Set(this.moves().keys()); }

  // The legal castles, as texts.
  castles() { return [...this.moves()].filter(([, m]) => castlingSide(this.pos, m)).map(([t]) => t); }

  isLegal(text) { return this.moves().has(text); }

  // Plays a legal move given as text; false (and nothing played) otherwise.
  play(text) {
    const move = this.moves().get(text);
    if (!move) return false;
    this.sans.push(makeSanAndPlay(this.pos, move));
    this.legal = null;
    this.count();
    return true;
  }

  // The index of the first move of a line that is not legal where it stands,
  // or -1; the game itself does not move.
  lineFirstIllegal(texts) {
    const probe = new Referee(null, this.chess960, this.pos.clone());
    for (let i = 0; i < texts.length; i++) if (!probe.play(texts[i])) return i;
    return -1;
  }

  turn() { return this.pos.turn === 'white' ? 'w' : 'b'; }
  fen() { return makeFen(this.pos.toSetup()); }
  history() { return this.sans; }
  isCheckmate() { return this.pos.isCheckmate(); }
  isStalemate() { return this.pos.isStalemate(); }
  isInsufficientMaterial() { return this.pos.isInsufficientMaterial(); }
  isThreefoldRepetition() { return this.seen.get(this.lastKey) >= 3; }
  isDrawByFiftyMoves() { return this.pos.halfmoves >= 100; }
}
