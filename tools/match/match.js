#!/usr/bin/env node
// Match and soak runner: games between UCI engine commands at a time control,
// refereed by chessops (chess or Chess960), several at a time. Prints per-program results and
// faults (time losses, illegal moves, crashes, protocol errors), the score
// with an Elo estimate, writes a PGN. Exit code 0: no faults; 1: faults; 2: usage.
import { Worker } from 'node:worker_threads';
import { writeFileSync, appendFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { openingsRead } from './lib/openings.js';
import { chess960Openings } from './lib/chess960.js';
import { pgnGame } from './lib/pgn.js';
import { statsElo, statsEloText } from './lib/stats.js';

const HERE = path.dirname(fileURLToPath(import.meta.url));

const USAGE = `usage: match.js --engine [NAME=]COMMAND --engine [NAME=]COMMAND [options]
  --engine [NAME=]COMMAND  an engine; the command may have arguments ("wine x.exe");
                           more than two engines play a round robin
  --games N          games per pair of engines, each opening with both colours (20)
  --tc BASE+INC      time control in seconds, e.g. 1+0.02, 60+0.5 (1+0.02)
  --concurrency K    games played at once (1)
  --pgn FILE         write the games as PGN
  --openings FILE    EPD/FEN file of start positions (data/perft.epd; with
                     --chess960, random start arrays unless this is given)
  --chess960         Chess960 games: every engine gets "UCI_Chess960" true,
                     castling is the king taking its own rook
  --min-pieces N     use only positions where both sides have at least N pieces (12)
  --max-moves N      adjudicate a draw after N moves (200)
  --margin MS        time an engine may overstep its clock before it loses (0)
  --isready-rate P   share of searches that get an "isready" probe (0.1)
  --ready-timeout MS the "readyok" must come within this time (10000, what GUIs allow)
  --start-timeout MS time for "uciok" and the first "readyok" (30000; Wine may
                     need that long to start the first time)
  --setoption N=V    send "setoption name N value V" to every engine (repeatable)
  --engine-option E:N=V  send it to engine E (as named by --engine) only, after the
                     common ones: engines that announce different options
                     (repeatable)
  --seed N           seed of the opening order and the probes (1)
  --log FILE         append the transcripts of games with faults
  --json FILE        write the summary as JSON
  --quiet            no line per game`;

function usage(msg) {
  process.stderr.write(`match.js: ${msg}\n${USAGE}\n`);
  process.exit(2);
}

function numberArg(name, text, min) {
  const v = Number(text);
  if (text === undefined || !Number.isFinite(v) || v < min) usage(`${name} needs a number of at least ${min}`);
  return v;
}

function engineArg(text, engines) {
  if (!text) usage('--engine needs a command');
  const m = /^([A-Za-z0-9_.+-]+)=(.+)$/.exec(text);
  let name = m ? m[1] : path.basename(text.trim().split(/\s+/).pop());
  const cmd = m ? m[2] : text;
  const base = name;
  for (let k = 2; engines.some((e) => e.name === name); k++) name = `${base}#${k}`;
  return { name, cmd };
}

function parseArgs(argv) {
  const a = {
    engines: [], games: 20, tc: '1+0.02', concurrency: 1, pgn: null,
    openings: null, chess960: false, minPieces: 12, maxMoves: 200,
    marginMs: 0, probeRate: 0.1, readyTimeoutMs: 10000, startTimeoutMs: 30000, setoptions: [], engineOptions: [], seed: 1,
    log: null, json: null, quiet: false, hangMs: 5000,
  };
  for (let i = 0; i < argv.length; i++) {
    const k = argv[i];
    const v = () => { if (i + 1 >= argv.length) usage(`${k} needs a value`); return argv[++i]; };
    switch (k) {
      case '--engine': a.engines.push(engineArg(v(), a.engines)); break;
      case '--games': a.games = numberArg(k, v(), 1); break;
      case '--tc': a.tc = v(); break;
      case '--concurrency': a.concurrency = numberArg(k, v(), 1); break;
      case '--pgn': a.pgn = v(); break;
      case '--openings': a.openings = v(); break;
      case '--chess960': a.chess960 = true; break;
      case '--min-pieces': a.minPieces = numberArg(k, v(), 1); break;
      case '--max-moves': a.maxMoves = numberArg(k, v(), 1); break;
      case '--margin': a.marginMs = numberArg(k, v(), 0); break;
      case '--isready-rate': a.probeRate = numberArg(k, v(), 0); break;
      case '--ready-timeout': a.readyTimeoutMs = numberArg(k, v(), 1); break;
      case '--start-timeout': a.startTimeoutMs = numberArg(k, v(), 1); break;
      case '--setoption': {
        const m = /^([^=]+)=(.*)$/.exec(v());
        if (!m) usage('--setoption needs NAME=VALUE');
        a.setoptions.push([m[1], m[2]]);
        break;
      }
      case '--engine-option': {
        const m = /^([^:]+):([^=]+)=(.*)$/.exec(v());
        if (!m) usage('--engine-option needs ENGINE:NAME=VALUE');
        a.engineOptions.push([m[1], m[2], m[3]]);
        break;
      }
      case '--seed': a.seed = numberArg(k, v(), 0); break;
      case '--log': a.log = v(); break;
      case '--json': a.json = v(); break;
      case '--quiet': a.quiet = true; break;
      case '-h': case '--help': process.stdout.write(USAGE + '\n'); process.exit(0); break;
      default: usage(`unknown argument ${k}`);
    }
  }
  if (a.engines.length < 2) usage('give at least two --engine');
  for (const e of a.engines) e.options = [];
  for (const [engine, name, value] of a.engineOptions) {
    const e = a.engines.find((x) => x.name === engine);
    if (!e) usage(`--engine-option names no engine "${engine}"`);
    e.options.push([name, value]);
  }
  const tc = /^(\d+(?:\.\d+)?)\+(\d+(?:\.\d+)?)$/.exec(a.tc);
  if (!tc) usage('--tc needs BASE+INC in seconds, e.g. 1+0.02');
  a.baseMs = parseFloat(tc[1]) * 1000;
  a.incMs = Math.round(parseFloat(tc[2]) * 1000);
  if (a.baseMs <= 0) usage('--tc needs a base time above 0');
  if (a.chess960) a.setoptions.unshift(['UCI_Chess960', 'true']);
  return a;
}

function shuffle(list, seed) {
  let x = seed * 2654435761 % 4294967296 || 1;
  const out = list.slice();
  for (let i = out.length - 1; i > 0; i--) {
    x = (x * 1103515245 + 12345) % 2147483648;
    const j = x % (i + 1);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

// Every pair plays its games; game 2k and 2k+1 share an opening with the
// colours swapped. Pairs are interleaved so that a short run still mixes them.
function schedule(a, openings) {
  const pairs = [];
  for (let i = 0; i < a.engines.length; i++) {
    for (let j = i + 1; j < a.engines.length; j++) pairs.push([a.engines[i], a.engines[j]]);
  }
  const jobs = [];
  for (let g = 0; g < a.games; g++) {
    pairs.forEach(([x, y], p) => {
      const o = (Math.floor(g / 2) + p) % openings.length;
      const [white, black] = g % 2 === 0 ? [x, y] : [y, x];
      jobs.push({ index: jobs.length, white, black, fen: openings[o], opening: o + 1 });
    });
  }
  return jobs;
}

const FAULT_KINDS = ['time', 'illegal', 'crash', 'protocol'];

function tally(engines, records) {
  const t = new Map(engines.map((e) => [e.name, { games: 0, w: 0, d: 0, l: 0, time: 0, illegal: 0, crash: 0, protocol: 0,
    leastLeftMs: Infinity, moves: 0, moveSumMs: 0, quickestMs: Infinity }]));
  for (const r of records) {
    const [ws, bs] = r.result === '1-0' ? ['w', 'l'] : r.result === '0-1' ? ['l', 'w'] : ['d', 'd'];
    t.get(r.white).games++; t.get(r.white)[ws]++;
    t.get(r.black).games++; t.get(r.black)[bs]++;
    for (const f of r.faults) t.get(f.engine)[f.kind]++;
    for (const [name, left] of Object.entries(r.leastLeftMs)) t.get(name).leastLeftMs = Math.min(t.get(name).leastLeftMs, left);
    for (const [name, m] of Object.entries(r.moves)) {
      const p = t.get(name);
      p.moves += m.count;
      p.moveSumMs += m.sumMs;
      p.quickestMs = Math.min(p.quickestMs, m.quickestMs);
    }
  }
  return t;
}

function pairScore(x, y, records) {
  let w = 0, d = 0, l = 0;
  for (const r of records) {
    if (!((r.white === x && r.black === y) || (r.white === y && r.black === x))) continue;
    if (r.result === '1/2-1/2') d++;
    else if ((r.result === '1-0') === (r.white === x)) w++;
    else l++;
  }
  return { w, d, l };
}

function pad(s, n) { return String(s).padStart(n); }

function summaryText(a, records, seconds) {
  const t = tally(a.engines, records);
  const width = Math.max(7, ...a.engines.map((e) => e.name.length));
  const out = [];
  out.push(`${records.length} ${a.chess960 ? 'Chess960 ' : ''}games at ${a.tc}, concurrency ${a.concurrency}, ${seconds.toFixed(0)} s`);
  out.push(`${'program'.padEnd(width)} games  wins draws losses  score | time illegal crash protocol | least time left`
    + ' | quickest move, mean move');
  for (const e of a.engines) {
    const s = t.get(e.name);
    const pct = s.games ? (100 * (s.w + s.d / 2) / s.games).toFixed(1) + '%' : '-';
    out.push(`${e.name.padEnd(width)} ${pad(s.games, 5)} ${pad(s.w, 5)} ${pad(s.d, 5)} ${pad(s.l, 6)} ${pad(pct, 6)} | `
      + `${pad(s.time, 4)} ${pad(s.illegal, 7)} ${pad(s.crash, 5)} ${pad(s.protocol, 8)} | `
      + `${Number.isFinite(s.leastLeftMs) ? s.leastLeftMs.toFixed(1) + ' ms' : '-'} | `
      + `${s.moves ? `${s.quickestMs.toFixed(1)} ms, ${(s.moveSumMs / s.moves).toFixed(0)} ms` : '-'}`);
  }
  const pairs = [];
  for (let i = 0; i < a.engines.length; i++) {
    for (let j = i + 1; j < a.engines.length; j++) {
      const [x, y] = [a.engines[i].name, a.engines[j].name];
      const p = pairScore(x, y, records);
      const e = statsElo(p.w, p.d, p.l);
      const pct = e.n ? (100 * e.score).toFixed(1) : '-';
      out.push(`Score of ${x} vs ${y}: ${p.w} - ${p.l} - ${p.d} (W-L-D) [${pct}%] ${e.n} games; Elo ${statsEloText(e)}`);
      pairs.push({ a: x, b: y, ...p, score: e.score, elo: e.elo, margin: e.margin });
    }
  }
  const faults = records.reduce((n, r) => n + r.faults.length, 0);
  out.push(`faults: ${faults}`);
  return { text: out.join('\n'), perProgram: Object.fromEntries(t), pairs, faults };
}

function gameLine(r, total) {
  const f = r.faults.map((x) => `${x.engine} ${x.kind}: ${x.detail}`).join('; ');
  return `game ${r.index + 1}/${total}: ${r.white} - ${r.black} ${r.result} (${r.termination}, ${r.san.length} plies,`
    + ` longest move ${r.maxMoveMs.toFixed(0)} ms)${f ? ' FAULT ' + f : ''}`;
}

async function main() {
  const a = parseArgs(process.argv.slice(2));
  let openings;
  if (a.chess960 && !a.openings) {
    // A new array for every pair of games, enough for every pair of engines.
    openings = chess960Openings(Math.ceil(a.games / 2) + a.engines.length ** 2, a.seed);
  } else {
    const file = a.openings || path.join(HERE, '..', '..', 'data', 'perft.epd');
    try {
      openings = shuffle(openingsRead(file, a.minPieces, a.chess960), a.seed);
    } catch (err) {
      usage(`cannot read ${file}: ${err.message}`);
    }
    if (!openings.length) usage(`no usable start position in ${file}`);
  }
  const jobs = schedule(a, openings);
  const records = [];
  const started = performance.now();
  const date = new Date().toISOString().slice(0, 10).replace(/-/g, '.');
  if (a.pgn) writeFileSync(a.pgn, '');
  if (a.log) writeFileSync(a.log, '');
  const workerOpts = { ...a, engines: undefined };
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(a.concurrency, jobs.length) }, () => new Promise((resolve, reject) => {
    const w = new Worker(path.join(HERE, 'worker.js'), { workerData: workerOpts });
    const feed = () => {
      if (next < jobs.length) w.postMessage(jobs[next++]);
      else { w.postMessage(null); resolve(); }
    };
    w.on('message', (r) => {
      if (r.error) { reject(new Error(`game ${r.index + 1}: ${r.error}`)); return; }
      records.push(r);
      if (!a.quiet) process.stdout.write(gameLine(r, jobs.length) + '\n');
      if (a.pgn) appendFileSync(a.pgn, pgnGame(r, 'brenk match', a.tc, date));
      if (a.log && r.faults.length) appendFileSync(a.log, `${gameLine(r, jobs.length)}\n${r.transcript.join('\n')}\n\n`);
      feed();
    });
    w.on('error', reject);
    feed();
  })));
  records.sort((x, y) => x.index - y.index);
  const s = summaryText(a, records, (performance.now() - started) / 1000);
  process.stdout.write(s.text + '\n');
  if (a.json) {
    writeFileSync(a.json, JSON.stringify({ games: records.length, tc: a.tc, perProgram: s.perProgram, pairs: s.pairs,
      faults: records.flatMap((r) => r.faults.map((f) => ({ game: r.index + 1, ...f }))) }, null, 1) + '\n');
  }
  process.exit(s.faults ? 1 : 0);
}

main().catch((err) => { process.stderr.write(`match.js: ${err.stack || err}\n`); process.exit(3); });
