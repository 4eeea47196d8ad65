// One game between two engine commands, refereed by chessops (chess or
// Chess960), with the clock kept here from wall time: the engine's time runs
// from the write of "go" to the arrival of its "bestmove" line.
import { engineStart, engineSend, engineWait, engineDrain, engineExited, engineKill } from './engine.js';
import { infoParse, uciWords } from './uci_check.js';
import { randomSeeded } from './random.js';
import { Referee } from './referee.js';

const TRANSCRIPT_LINES = 400;

function fault(game, side, kind, detail) {
  const who = game.players[side];
  game.faults.push({ engine: who.name, kind, detail, ply: game.referee.history().length });
}

function transcript(game, side, dir, text) {
  const t = game.transcript;
  t.push(`${game.players[side].name} ${dir} ${text}`);
  if (t.length > TRANSCRIPT_LINES) t.shift();
}

function startOne(game, side) {
  const eng = engineStart(game.players[side].cmd);
  eng.onLine = (line) => transcript(game, side, '>', line.text);
  return eng;
}

function send(game, side, text) {
  transcript(game, side, '<', text);
  engineSend(game.engines[side], text);
}

function crashText(eng) {
  const how = eng.spawnError ? `could not start: ${eng.spawnError}`
    : eng.exitSignal ? `killed by ${eng.exitSignal}` : `exit code ${eng.exitCode}`;
  const err = eng.stderr.trim();
  return err ? `${how}; stderr: ${err.slice(0, 300)}` : how;
}

// "uci" ... "uciok", the options, "ucinewgame", "isready" ... "readyok".
// Lines before "uciok" are free text (a banner); "id name" must come.
async function handshake(game, side, opts) {
  const eng = game.engines[side];
  send(game, side, 'uci');
  const ok = await engineWait(eng, (t) => t === 'uciok', opts.startTimeoutMs);
  if (!ok) return eng.exited ? ['crash', crashText(eng)] : ['protocol', 'no "uciok" after "uci"'];
  const before = engineDrain(eng);
  if (!before.some((l) => l.text.startsWith('id name '))) return ['protocol', 'no "id name" before "uciok"'];
  for (const [name, value] of [...opts.setoptions, ...game.players[side].options]) {
    send(game, side, `setoption name ${name} value ${value}`);
  }
  send(game, side, 'ucinewgame');
  send(game, side, 'isready');
  const ready = await engineWait(eng, (t) => t === 'readyok', opts.startTimeoutMs);
  if (!ready) return eng.exited ? ['crash', crashText(eng)] : ['protocol', 'no "readyok" after "isready"'];
  const stray = engineDrain(eng).find((l) => !l.text.startsWith('info '));
  if (stray) return ['protocol', `unexpected output "${stray.text.slice(0, 80)}"`];
  return null;
}

// The engine's output of one search apart from the bestmove: info lines that
// parse, pv and currmove moves that are legal, node counts that never go
// down, and the "readyok" of a probe.
function checkSearchOutput(game, side, lines, legal) {
  let lastPv = null;
  let readyAt = null;
  let nodes = 0;
  for (const { text, time } of lines) {
    if (text === 'readyok') { readyAt = time; continue; }
    const info = {};
    const bad = infoParse(text, info);
    if (bad) { fault(game, side, 'protocol', `${bad}: "${text.slice(0, 120)}"`); return readyAt; }
    // The first move of every line shown is checked at once; whole lines
    // cost a full replay, so only the last line of the search is replayed.
    if (info.pv && !legal.has(info.pv[0])) {
      fault(game, side, 'protocol', `illegal pv move ${info.pv[0]}: "${text.slice(0, 120)}"`);
      return readyAt;
    }
    if (info.currmove && !legal.has(info.currmove)) {
      fault(game, side, 'protocol', `illegal currmove ${info.currmove}`);
      return readyAt;
    }
    // GUIs plot the node count and divide by it: within one search it counts
    // the whole search so far, so it never goes down.
    if (info.nodes !== undefined) {
      if (info.nodes < nodes) {
        fault(game, side, 'protocol', `nodes went down from ${nodes} to ${info.nodes}: "${text.slice(0, 120)}"`);
        return readyAt;
      }
      nodes = info.nodes;
    }
    if (info.pv) lastPv = info.pv;
  }
  if (lastPv) {
    const bad = game.referee.lineFirstIllegal(lastPv);
    if (bad >= 0) fault(game, side, 'protocol', `illegal pv move ${lastPv[bad]} at ${bad + 1} in "${lastPv.join(' ')}"`);
  }
  return readyAt;
}

function gameOver(referee, plies, opts) {
  if (referee.isCheckmate()) return [referee.turn() === 'w' ? '0-1' : '1-0', 'checkmate'];
  if (referee.isStalemate()) return ['1/2-1/2', 'stalemate'];
  if (referee.isInsufficientMaterial()) return ['1/2-1/2', 'insufficient material'];
  if (referee.isThreefoldRepetition()) return ['1/2-1/2', 'threefold repetition'];
  if (referee.isDrawByFiftyMoves()) return ['1/2-1/2', 'fifty-move rule'];
  if (plies >= 2 * opts.maxMoves) return ['1/2-1/2', `adjudicated after ${opts.maxMoves} moves`];
  return null;
}

function loss(side) {
  return side === 'w' ? '0-1' : '1-0';
}

// One move of the side to move; returns [result, termination] if the game
// ended by a fault of that side, else null.
async function playMove(game, side, opts) {
  const eng = game.engines[side];
  const referee = game.referee;
  const legal = referee.legalTexts();
  const clock = game.clock;
  const moves = game.uciMoves.length ? ' moves ' + game.uciMoves.join(' ') : '';
  send(game, side, `position fen ${game.fen}${moves}`);
  const go = `go wtime ${Math.max(0, Math.round(clock.w))} btime ${Math.max(0, Math.round(clock.b))}`
    + ` winc ${opts.incMs} binc ${opts.incMs}`;
  send(game, side, go);
  const start = performance.now();
  let probeAt = null;
  let probeTimer = null;
  if (opts.probeRate > 0 && game.random() < opts.probeRate) {
    // A GUI may ask "isready" at any moment of a search.
    const delay = game.random() * Math.min(clock[side] / 2, 200);
    probeTimer = setTimeout(() => { probeAt = performance.now(); send(game, side, 'isready'); }, delay);
  }
  const hardWait = clock[side] + opts.marginMs + opts.hangMs;
  const best = await engineWait(eng, (t) => t.startsWith('bestmove'), hardWait);
  clearTimeout(probeTimer);
  if (!best) {
    if (eng.exited) {
      fault(game, side, 'crash', crashText(eng));
      return [loss(side), `${game.players[side].name} crashed`];
    }
    fault(game, side, 'time', `no bestmove within ${Math.round(hardWait)} ms`);
    return [loss(side), `${game.players[side].name} lost on time`];
  }
  const used = best.time - start;
  game.moveTimes.push(used);
  const own = game.sideMoves[side];
  own.count++;
  own.sumMs += used;
  own.quickestMs = Math.min(own.quickestMs, used);
  let readyAt = checkSearchOutput(game, side, engineDrain(eng), legal);
  if (probeAt !== null) {
    if (readyAt === null) {
      const r = await engineWait(eng, (t) => t === 'readyok', opts.readyTimeoutMs);
      readyAt = r ? r.time : null;
    }
    const late = readyAt === null ? Infinity : readyAt - probeAt;
    if (late > opts.readyTimeoutMs) fault(game, side, 'protocol', `"readyok" not within ${opts.readyTimeoutMs} ms of "isready"`);
  }
  if (used > clock[side] + opts.marginMs) {
    fault(game, side, 'time', `used ${used.toFixed(1)} ms with ${clock[side].toFixed(1)} ms left`);
    return [loss(side), `${game.players[side].name} lost on time`];
  }
  game.leastLeft[side] = Math.min(game.leastLeft[side], clock[side] - used);
  clock[side] += opts.incMs - used;
  const words = uciWords(best.text);
  const ok = words[0] === 'bestmove' && words.length >= 2 && (words.length === 2 || (words.length === 4 && words[2] === 'ponder'));
  if (!ok) {
    fault(game, side, 'protocol', `malformed "${best.text.slice(0, 80)}"`);
    return [loss(side), `${game.players[side].name} sent a malformed bestmove`];
  }
  const mv = words[1];
  if (!legal.has(mv)) {
    fault(game, side, 'illegal', `bestmove ${mv} in ${referee.fen()}`);
    return [loss(side), `${game.players[side].name} played an illegal move ${mv}`];
  }
  referee.play(mv);
  game.uciMoves.push(mv);
  if (words.length === 4 && referee.lineFirstIllegal([words[3]]) >= 0) {
    fault(game, side, 'protocol', `illegal ponder move ${words[3]} after ${mv}`);
  }
  return null;
}

async function quitOne(game, side) {
  const eng = game.engines[side];
  if (eng.exited) {
    // An engine that died after its last move still crashed.
    if (!game.crashed[side]) fault(game, side, 'crash', crashText(eng));
    return;
  }
  send(game, side, 'quit');
  if (!(await engineExited(eng, 5000))) {
    fault(game, side, 'protocol', 'still running 5 s after "quit"');
    engineKill(eng);
    return;
  }
  if (eng.exitCode !== 0) fault(game, side, 'crash', `after "quit": ${crashText(eng)}`);
}

// job: {index, white: {name, cmd}, black: {name, cmd}, fen}; opts: see match.js.
export async function gamePlay(job, opts) {
  const game = {
    players: { w: job.white, b: job.black },
    fen: job.fen,
    referee: new Referee(job.fen, opts.chess960),
    uciMoves: [],
    clock: { w: opts.baseMs, b: opts.baseMs },
    faults: [],
    transcript: [],
    moveTimes: [],
    // The least time left on each clock when a move arrived: how close the
    // programs come to losing on time.
    leastLeft: { w: Infinity, b: Infinity },
    // Each side's think times: a program that answers at once, or that
    // spends far more or less than the other, shows here.
    sideMoves: { w: { count: 0, sumMs: 0, quickestMs: Infinity }, b: { count: 0, sumMs: 0, quickestMs: Infinity } },
    crashed: { w: false, b: false },
    random: randomSeeded(opts.seed * 7919 + job.index),
  };
  game.engines = { w: startOne(game, 'w'), b: startOne(game, 'b') };
  let end = null;
  for (const side of ['w', 'b']) {
    const bad = await handshake(game, side, opts);
    if (bad) {
      fault(game, side, bad[0], bad[1]);
      game.crashed[side] = bad[0] === 'crash';
      end = end || [loss(side), `${game.players[side].name} failed to start`];
    }
  }
  while (!end) {
    end = gameOver(game.referee, game.uciMoves.length, opts);
    if (end) break;
    const side = game.referee.turn();
    end = await playMove(game, side, opts);
    if (end && game.engines[side].exited) game.crashed[side] = true;
  }
  await Promise.all(['w', 'b'].map((s) => quitOne(game, s)));
  for (const s of ['w', 'b']) engineKill(game.engines[s]);
  const times = game.moveTimes;
  return {
    index: job.index,
    white: job.white.name,
    black: job.black.name,
    fen: job.fen,
    chess960: opts.chess960,
    opening: job.opening,
    result: end[0],
    termination: end[1],
    uciMoves: game.uciMoves,
    san: game.referee.history(),
    faults: game.faults,
    transcript: game.faults.length ? game.transcript : [],
    maxMoveMs: times.length ? Math.max(...times) : 0,
    leastLeftMs: { [job.white.name]: game.leastLeft.w, [job.black.name]: game.leastLeft.b },
    moves: { [job.white.name]: game.sideMoves.w, [job.black.name]: game.sideMoves.b },
  };
}
