// One complete short game through Debian's polyglot adapter in xboard mode:
// the test is the GUI, brenk4 plays White at a fast clock, the test answers
// with seeded random moves. Fails on an illegal move from either side, an
// adapter complaint, a time loss, a missing "pong", or an unclean exit.
// Usage: node polyglot_game.js ENGINE WORKDIR
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { mkdirSync, writeFileSync, readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { Chess, refereeOutcome } from './referee.js';

const engine = process.argv[2];
const work = path.resolve(process.argv[3] || '.');
const BASE_MS = 3000;
const INC_MS = 50;
const MAX_PLIES = 160;
const WAIT_MS = 10000;

function fail(msg) {
  process.stderr.write(`polyglot game: FAILED: ${msg}\n`);
  process.exit(1);
}

mkdirSync(work, { recursive: true });
if (!engine) fail('usage: node polyglot_game.js ENGINE-COMMAND WORKDIR');
const log = path.join(work, 'polyglot.log');
writeFileSync(path.join(work, 'brenk.ini'), `[PolyGlot]
EngineCommand = ${engine}
EngineDir = ${work}
Log = true
LogFile = ${log}
Book = false
Resign = false
[Engine]
`);
// polyglot keeps settings under the home directory; give it the work folder.
// Debian installs it in /usr/games, which is not always on the PATH.
const POLYGLOT = existsSync('/usr/games/polyglot') ? '/usr/games/polyglot' : 'polyglot';
const pg = spawn(POLYGLOT, [path.join(work, 'brenk.ini')], { cwd: work, env: { ...process.env, HOME: work } });
pg.stdin.on('error', () => {});
pg.on('error', (err) => fail(`cannot start polyglot: ${err.message}`));
const lines = [];
let waiter = null;
const transcript = [];
createInterface({ input: pg.stdout }).on('line', (text) => {
  transcript.push('> ' + text);
  // The adapter tells of an engine's illegal move by resigning for it.
  if (/^(Illegal move|Error|tellusererror|telluser)/.test(text) || /illegal/i.test(text)) fail(`adapter says "${text}"`);
  if (waiter && waiter.match(text)) { const w = waiter; waiter = null; clearTimeout(w.timer); w.resolve(text); } else lines.push(text);
});
let exitCode = null;
pg.on('exit', (code) => { exitCode = code; if (waiter) { clearTimeout(waiter.timer); waiter.resolve(null); } });

function send(text) { transcript.push('< ' + text); pg.stdin.write(text + '\n'); }

function wait(match, what) {
  const i = lines.findIndex(match);
  if (i >= 0) return Promise.resolve(lines.splice(i, 1)[0]);
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), WAIT_MS);
    waiter = { match, resolve, timer };
  }).then((t) => t ?? fail(`no ${what} (last lines:\n${transcript.slice(-15).join('\n')})`));
}

let seed = 12345;
function random(n) { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; }

async function main() {
  send('xboard');
  send('protover 2');
  await wait((t) => t === 'feature done=1', '"feature done=1"');
  for (const f of ['usermove', 'ping', 'setboard', 'time', 'done']) send(`accepted ${f}`);
  send('new');
  send(`level 0 0:${String(BASE_MS / 1000).padStart(2, '0')} ${INC_MS / 1000}`);
  send('post');
  const chess = new Chess();
  let clock = BASE_MS;
  const other = BASE_MS;
  let longest = 0;
  let first = true;
  while (!refereeOutcome(chess) && chess.history().length < MAX_PLIES) {
    // The engine's move: White.
    send(`time ${Math.round(clock / 10)}`);
    send(`otim ${Math.round(other / 10)}`);
    if (first) send('go');
    else {
      const mine = chess.moves({ verbose: true });
      const m = mine[random(mine.length)];
      chess.move(m);
      if (refereeOutcome(chess)) { send(`usermove ${m.lan}`); break; }
      send(`usermove ${m.lan}`);
    }
    first = false;
    const t0 = performance.now();
    const reply = await wait((t) => t.startsWith('move '), 'move from the engine');
    const used = performance.now() - t0;
    longest = Math.max(longest, used);
    if (used > clock) fail(`engine lost on time: ${used.toFixed(0)} ms used, ${clock.toFixed(0)} ms left`);
    clock += INC_MS - used;
    const mv = reply.slice(5);
    try { chess.move({ from: mv.slice(0, 2), to: mv.slice(2, 4), promotion: mv[4] }); } catch { fail(`illegal engine move ${mv} in ${chess.fen()}`); }
    if (chess.history().length === 21) {
      send('ping 7');
      await wait((t) => t === 'pong 7', '"pong 7"');
    }
  }
  const outcome = refereeOutcome(chess) ?? '1/2-1/2';
  if (refereeOutcome(chess) && chess.turn() === 'b' && chess.isCheckmate()) {
    // The adapter announces a mate given by its engine.
    await wait((t) => t.startsWith('1-0'), 'result line after the mate');
  }
  send(`result ${outcome} {game over}`);
  send('force');
  send('quit');
  await new Promise((resolve) => {
    if (exitCode !== null) return resolve();
    setTimeout(resolve, 5000).unref();
    pg.on('exit', resolve);
  });
  if (exitCode !== 0) fail(`polyglot exit code ${exitCode}`);
  // Thinking output and results are the only other lines the adapter may send.
  const stray = lines.find((t) => !/^(feature |\d+ [-+]?\d+ \d+ \d+( |$)|#|PolyGlot |(1-0|0-1|1\/2-1\/2) \{)/.test(t));
  if (stray) fail(`unexpected adapter output "${stray}"`);
  const logText = readFileSync(log, 'latin1');
  if (!/Child exited with status 0\./.test(logText)) fail('engine did not exit cleanly (see polyglot.log)');
  if (/illegal|error/i.test(logText)) fail('polyglot.log reports an error');
  chess.setHeader('White', path.basename(engine));
  chess.setHeader('Black', 'random mover');
  chess.setHeader('Result', outcome);
  writeFileSync(path.join(work, 'game.pgn'), chess.pgn() + '\n');
  process.stdout.write(`polyglot game: ${chess.history().length} plies, ${outcome}, longest engine move ${longest.toFixed(0)} ms\n`);
}

main();
