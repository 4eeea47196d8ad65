// Checks a GUI's PGN file: its first game is complete (every move legal, a
// result in the tag and at the end of the moves) and the result is what the
// rules give for the final position, so that no time forfeit, illegal move or
// disconnection is hiding behind it (an adjudication by the GUI is fine when
// the rules agree). Usage: node pgn_check.js FILE
import { readFileSync, existsSync } from 'node:fs';
import { Chess, refereeOutcome } from './referee.js';

function fail(msg) {
  process.stderr.write(`pgn check: FAILED: ${msg}\n`);
  process.exit(1);
}

if (!existsSync(process.argv[2] || '')) fail(`no PGN file ${process.argv[2]}`);
const text = readFileSync(process.argv[2], 'latin1');
// The first game: up to the next tag section.
const first = text.split(/\n(?=\[Event )/)[0];
const tag = /^\[Result "([^"]*)"\]/m.exec(first);
if (!tag || !['1-0', '0-1', '1/2-1/2'].includes(tag[1])) fail(`no result tag with a result (${tag ? tag[1] : 'none'})`);
const body = first.replace(/^\[.*\]\s*$/gm, '').trim();
if (!body.endsWith(tag[1])) fail('the moves do not end with the result');
const reason = /\{([^}]*)\}\s*(1-0|0-1|1\/2-1\/2)\s*$/.exec(body);
if (reason && /time|forfeit|illegal|disconnect|crash|resign/i.test(reason[1])) fail(`game ended by "${reason[1]}"`);
const chess = new Chess();
try {
  // Engine comments after every move are no part of the game.
  chess.loadPgn(first.replace(/\{[^}]*\}/g, ' '));
} catch (err) {
  fail(`moves do not replay: ${err.message}`);
}
const plies = chess.history().length;
const outcome = refereeOutcome(chess);
if (outcome !== tag[1]) fail(`result ${tag[1]} after ${plies} plies, but the final position gives ${outcome ?? 'no result'} (${chess.fen()})`);
process.stdout.write(`pgn check: ${plies} plies, ${tag[1]}${reason ? ` {${reason[1]}}` : ''}\n`);
