// The match tool against a scripted engine: every fault kind must be seen,
// charged to the program that committed it, and make the run fail.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const MATCH = path.join(HERE, '..', 'match.js');
const FAKE = `node ${path.join(HERE, 'fake_engine.js')}`;
// The engine of the games against real programs: BRENK_PROGRAM, or brenk4 of
// the default build folder.
const BRENK = process.env.BRENK_PROGRAM || path.join(HERE, '..', '..', '..', 'build', 'brenk4');

function play(engines, extra, timeout = 60000) {
  const dir = mkdtempSync(path.join(tmpdir(), 'match-test-'));
  const json = path.join(dir, 'summary.json');
  const pgn = path.join(dir, 'games.pgn');
  const args = engines.flatMap((e) => ['--engine', e]);
  const r = spawnSync('node', [MATCH, ...args, '--quiet', '--json', json, '--pgn', pgn, ...extra],
    { encoding: 'utf8', timeout });
  return { code: r.status, out: r.stdout + r.stderr, summary: JSON.parse(readFileSync(json, 'utf8')), pgn: readFileSync(pgn, 'utf8') };
}

function run(badFault, extra = []) {
  return play([`good=${FAKE}`, `bad=${FAKE} ${badFault}`],
    ['--games', '2', '--tc', '0.3+0.05', '--max-moves', '6', '--concurrency', '2', ...extra]);
}

test('clean games: no faults, exit 0, two complete games in the PGN', () => {
  const r = run('none', ['--isready-rate', '1']);
  assert.equal(r.code, 0, r.out);
  assert.equal(r.summary.faults.length, 0);
  assert.equal(r.summary.games, 2);
  const results = [...r.pgn.matchAll(/^\[Result "(1-0|0-1|1\/2-1\/2)"\]$/gm)];
  assert.equal(results.length, 2);
  assert.match(r.pgn, /adjudicated after 6 moves/);
  assert.match(r.out, /Score of good vs bad: \d+ - \d+ - \d+/);
  // the scripted engine thinks 5 ms a move
  for (const p of ['good', 'bad']) {
    assert.ok(r.summary.perProgram[p].moves > 0, r.out);
    assert.ok(r.summary.perProgram[p].quickestMs >= 4, r.out);
  }
});

test('Chess960 games from random start arrays: no faults, the variant in the PGN', () => {
  const r = run('none', ['--chess960', '--seed', '5']);
  assert.equal(r.code, 0, r.out);
  assert.equal(r.summary.faults.length, 0);
  assert.match(r.out, /2 Chess960 games/);
  const fens = [...r.pgn.matchAll(/^\[FEN "(.*)"\]$/gm)].map((m) => m[1]);
  assert.equal(fens.length, 2);
  assert.equal(fens[0], fens[1]);  // one array, both colours
  assert.match(fens[0], /^([bnrqk]{8})\/pppppppp\/8\/8\/8\/8\/PPPPPPPP\/([BNRQK]{8}) w \S+ - 0 1$/);
  assert.equal([...r.pgn.matchAll(/^\[Variant "Chess960"\]$/gm)].length, 2);
});

test('trailing white space and a late readyok are what GUIs accept', () => {
  const r = run('spaces', ['--isready-rate', '1', '--tc', '10+0.05']);
  assert.equal(r.code, 0, r.out);
  assert.equal(r.summary.faults.length, 0, r.out);
  assert.equal(r.summary.games, 2);
});

// Real programs as Debian ships them, each in a game against Brenk: what
// they send is what GUIs play against without complaint, so the tool must
// count no fault. Glaurung 2.2 drops an "isready" that comes while it
// searches (GUIs ask it between moves only), so its game has no probes;
// Stockfish's has one on every move. Skipped where a program is not
// installed or Brenk is not built.
const OPPONENTS = [
  ['Glaurung 2.2', 'glaurung', '/usr/games/glaurung', '0'],
  ['Stockfish 15.1', 'stockfish', '/usr/games/stockfish', '1'],
];
for (const [title, name, program, probes] of OPPONENTS) {
  const missing = !existsSync(program) ? `${program} is not installed` : !existsSync(BRENK) ? `no ${BRENK}` : false;
  test(`a game against ${title} counts no fault`, { skip: missing }, () => {
    const r = play([`brenk4=${BRENK}`, `${name}=${program}`],
      ['--games', '1', '--tc', '10+0.1', '--max-moves', '20', '--isready-rate', probes, '--setoption', 'Hash=16'],
      300000);
    assert.equal(r.summary.games, 1, r.out);
    assert.deepEqual(r.summary.faults, [], r.out);
    assert.equal(r.code, 0, r.out);
  });
}

const FAULTS = [
  // fault of the scripted engine, kind the tool must report, ends the game
  ['illegal', 'illegal', true],
  ['crash', 'crash', true],
  ['slow', 'time', true],
  ['malformed', 'protocol', true],
  ['badpv', 'protocol', false],
  ['garbage', 'protocol', false],
  ['nodesdown', 'protocol', false],
  ['noready', 'protocol', false],
  ['badexit', 'crash', false],
];

for (const [badFault, kind, decisive] of FAULTS) {
  test(`fault "${badFault}" is reported as ${kind} of the faulty program`, () => {
    const r = run(badFault, badFault === 'noready' ? ['--isready-rate', '1', '--ready-timeout', '300', '--tc', '3+0.05'] : []);
    assert.equal(r.code, 1, r.out);
    assert.ok(r.summary.faults.length >= 1, r.out);
    for (const f of r.summary.faults) {
      assert.equal(f.engine, 'bad', JSON.stringify(f));
      assert.equal(f.kind, kind, JSON.stringify(f));
    }
    assert.equal(r.summary.perProgram.bad[kind], r.summary.faults.length);
    if (decisive) assert.equal(r.summary.perProgram.bad.l, 2, r.out);
  });
}

// An engine that answers an option it lacks with a line of text, as some do,
// commits a protocol fault when the option goes to every engine; sent to
// the other engine alone, it reaches only that one.
test('an option for one engine reaches that engine only', () => {
  const everyone = run('nooption', ['--setoption', 'Move Overhead=30']);
  assert.equal(everyone.code, 1, everyone.out);
  assert.ok(everyone.summary.faults.every((f) => f.engine === 'bad' && f.kind === 'protocol'), everyone.out);
  const one = run('nooption', ['--engine-option', 'good:Move Overhead=30']);
  assert.equal(one.code, 0, one.out);
  assert.equal(one.summary.faults.length, 0);
  const none = spawnSync('node', [MATCH, '--engine', FAKE, '--engine', FAKE, '--engine-option', 'other:Hash=1'], { encoding: 'utf8' });
  assert.equal(none.status, 2);
  assert.match(none.stderr, /--engine-option names no engine "other"/);
});
