// The referee's rules: castling in the form each game writes it, and only
// in that form; the draws it declares.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Referee } from '../lib/referee.js';
import { chess960Array, chess960Fen, chess960Openings } from '../lib/chess960.js';

const CASES = [
  // fen, Chess960, the castles legal there
  ['r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1', false, ['e1c1', 'e1g1']],
  ['r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1', true, ['e1a1', 'e1h1']],
  ['1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 b GBgb - 0 1', true, ['f8b8', 'f8g8']],
  // In chess KQkq needs the king on e1: no rights here.
  ['1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w KQkq - 0 1', false, []],
  // A queen behind the castling rook sees c1 once the rook has gone.
  ['3k4/8/8/8/8/8/8/qR1K3R w HB - 0 1', true, ['d1h1']],
];

test('castling is written as the game writes it', () => {
  for (const [fen, chess960, castles] of CASES) {
    const r = new Referee(fen, chess960);
    assert.deepEqual(r.castles().sort(), castles, fen);
  }
});

test('a castle in the other form is no move; in its own form it moves king and rook', () => {
  const chess = new Referee('r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1', false);
  assert.equal(chess.isLegal('e1h1'), false);
  assert.ok(chess.play('e1g1'));
  assert.match(chess.fen(), /^r3k2r\/pppppppp\/8\/8\/8\/8\/PPPPPPPP\/R4RK1 b kq /);
  const c960 = new Referee('1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1', true);
  assert.equal(c960.play('f1c1'), false);
  assert.ok(c960.play('f1b1'));
  assert.match(c960.fen(), /^1r3kr1\/pppppppp\/8\/8\/8\/8\/PPPPPPPP\/2KR2R1 b /);
  assert.deepEqual(c960.history(), ['O-O-O']);
  assert.equal(c960.lineFirstIllegal(['f8g8', 'c1c2', 'e7e5']), 1);
  assert.equal(c960.lineFirstIllegal(['f8g8', 'c1b1', 'e7e5']), -1);
});

test('threefold repetition and the fifty-move rule', () => {
  const r = new Referee('4k3/8/8/8/8/8/8/4K2R w K - 0 1', false);
  // The first king move loses the right, so the start never comes back.
  for (const m of ['e1f1', 'e8d8', 'f1e1', 'd8e8', 'e1f1', 'e8d8', 'f1e1']) assert.ok(r.play(m), m);
  assert.equal(r.isThreefoldRepetition(), false);
  assert.ok(r.play('d8e8'));
  assert.equal(r.isThreefoldRepetition(), false);
  for (const m of ['e1f1', 'e8d8']) assert.ok(r.play(m), m);
  assert.equal(r.isThreefoldRepetition(), true);
  assert.equal(new Referee('4k3/8/8/8/8/8/8/4K2R w K - 99 80', false).isDrawByFiftyMoves(), false);
  assert.equal(new Referee('4k3/8/8/8/8/8/8/4K2R w K - 100 80', false).isDrawByFiftyMoves(), true);
});

test('Chess960 start arrays', () => {
  assert.equal(chess960Array(518), 'RNBQKBNR');
  assert.equal(chess960Array(0), 'BBQNNRKR');
  assert.equal(chess960Array(959), 'RKRNNQBB');
  const arrays = new Set();
  for (let n = 0; n < 960; n++) {
    const a = chess960Array(n);
    arrays.add(a);
    const bishops = [...a].flatMap((p, i) => (p === 'B' ? [i % 2] : []));
    assert.deepEqual(bishops.sort(), [0, 1], a);
    assert.match(a, /R.*K.*R/, a);
    assert.ok(new Referee(chess960Fen(n), true).legalTexts().size >= 18, a);
  }
  assert.equal(arrays.size, 960);
  assert.equal(new Set(chess960Openings(50, 3)).size, 50);
  assert.deepEqual(chess960Openings(5, 3), chess960Openings(5, 3));
});
