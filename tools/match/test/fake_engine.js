// A tiny UCI engine for the match tool's own tests: it plays the first legal
// move after a short think and, from its FAULT_PLY-th search on, commits the
// fault named on its command line. Usage: node fake_engine.js [fault] [ply]
import { createInterface } from 'node:readline';
import { Chess } from 'chess.js';

const fault = process.argv[2] || 'none';
const faultAt = parseInt(process.argv[3] || '2', 10);
let searches = 0;
let chess = new Chess();
let busy = false;
const out = (s) => process.stdout.write(s + '\n');

function position(words) {
  const m = words.indexOf('moves');
  const fen = words[1] === 'startpos' ? undefined : words.slice(2, m < 0 ? undefined : m).join(' ');
  chess = new Chess(fen);
  if (m >= 0) for (const t of words.slice(m + 1)) chess.move({ from: t.slice(0, 2), to: t.slice(2, 4), promotion: t[4] });
}

function go() {
  searches++;
  const now = searches >= faultAt ? fault : 'none';
  const moves = chess.moves({ verbose: true });
  const best = moves[0].from + moves[0].to + (moves[0].promotion || '');
  busy = true;
  const answer = () => {
    busy = false;
    if (now === 'crash') process.exit(3);
    if (now === 'badpv') out(`info depth 1 score cp 0 nodes 1 pv ${best} a1a1`);
    else if (now === 'garbage') out('hello gui');
    else if (now === 'nodesdown') { out('info depth 1 nodes 90'); out(`info depth 1 score cp 0 nodes 40 pv ${best}`); }
    else out(`info depth 1 seldepth 1 score cp 0 time 1 nodes 1 pv ${best}`);
    if (now === 'illegal') out('bestmove a1h8');
    else if (now === 'malformed') out(`bestmove ${best} ponder`);
    else out(`bestmove ${best}`);
  };
  // A probe comes within 200 ms of the go, so a 250 ms think always gets one.
  setTimeout(answer, now === 'slow' ? 400 : now === 'noready' ? 250 : 5);
}

createInterface({ input: process.stdin }).on('line', (line) => {
  const words = line.trim().split(/\s+/);
  if (line === 'uci') { out('id name Fake'); out('id author tests'); out('uciok'); }
  else if (words[0] === 'setoption') { if (fault === 'nooption') out(`No such option: ${words.slice(2).join(' ')}`); }
  else if (line === 'isready') { if (!(fault === 'noready' && searches >= faultAt)) out('readyok'); }
  else if (words[0] === 'position') position(words);
  else if (words[0] === 'go' && !busy) go();
  else if (line === 'quit') process.exit(fault === 'badexit' && searches >= faultAt ? 1 : 0);
});
