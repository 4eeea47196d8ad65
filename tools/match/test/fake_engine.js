// A tiny UCI engine for the match tool's own tests: it plays the first legal
// move after a short think (castling first where it can, written as the game
// writes it) and, from its FAULT_PLY-th search on, commits the fault named on
// its command line. Usage: node fake_engine.js [fault] [ply]
// "spaces" is no fault but what real engines do: white space at the ends of
// its lines and between the words, and "readyok" only with the bestmove,
// seconds after the "isready".
import { createInterface } from 'node:readline';
import { Referee } from '../lib/referee.js';

const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

const fault = process.argv[2] || 'none';
const faultAt = parseInt(process.argv[3] || '2', 10);
let searches = 0;
let chess960 = false;
let referee = new Referee(START_FEN, false);
let busy = false;
let readyOwed = false;
const out = (s) => process.stdout.write(s + '\n');

function position(words) {
  const m = words.indexOf('moves');
  const fen = words[1] === 'startpos' ? START_FEN : words.slice(2, m < 0 ? undefined : m).join(' ');
  referee = new Referee(fen, chess960);
  if (m >= 0) for (const t of words.slice(m + 1)) referee.play(t);
}

// A castle when there is one, so that games reach the moves that differ
// between the two rules; else the first legal move.
function firstMove() {
  return referee.castles()[0] || [...referee.legalTexts()][0];
}

function go() {
  searches++;
  const now = searches >= faultAt ? fault : 'none';
  const best = firstMove();
  busy = true;
  const answer = () => {
    busy = false;
    if (now === 'crash') process.exit(3);
    if (now === 'badpv') out(`info depth 1 score cp 0 nodes 1 pv ${best} a1a1`);
    else if (now === 'garbage') out('hello gui');
    else if (now === 'nodesdown') { out('info depth 1 nodes 90'); out(`info depth 1 score cp 0 nodes 40 pv ${best}`); }
    else if (now === 'spaces') out(`info depth 1  score cp 0\ttime 1 nodes 1 pv ${best} \r`);
    else out(`info depth 1 seldepth 1 score cp 0 time 1 nodes 1 pv ${best}`);
    if (now === 'spaces' && readyOwed) { readyOwed = false; out('readyok '); }
    if (now === 'illegal') out('bestmove a1h8');
    else if (now === 'spaces') out(` bestmove  ${best} `);
    else if (now === 'malformed') out(`bestmove ${best} ponder`);
    else out(`bestmove ${best}`);
  };
  // A probe comes within 200 ms of the go, so a 250 ms think always gets one.
  setTimeout(answer, now === 'slow' ? 400 : now === 'noready' ? 250 : now === 'spaces' ? 1500 : 5);
}

createInterface({ input: process.stdin }).on('line', (line) => {
  const words = line.trim().split(/\s+/);
  if (line === 'uci') { out('id name Fake'); out('id author tests'); out('uciok'); }
  else if (words[0] === 'setoption') {
    if (line === 'setoption name UCI_Chess960 value true') chess960 = true;
    else if (fault === 'nooption') out(`No such option: ${words.slice(2).join(' ')}`);
  }
  else if (line === 'isready') {
    if (fault === 'spaces' && busy) readyOwed = true;
    else if (!(fault === 'noready' && searches >= faultAt)) out('readyok');
  }
  else if (words[0] === 'position') position(words);
  else if (words[0] === 'go' && !busy) go();
  else if (line === 'quit') process.exit(fault === 'badexit' && searches >= faultAt ? 1 : 0);
});
