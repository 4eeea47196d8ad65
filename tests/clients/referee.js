// chess.js, the referee of the client tests, from the match tool's folder
// (tools/match/match installs it there).
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(HERE, '..', '..', 'tools', 'match', 'package.json'));
export const { Chess } = require('chess.js');

export function refereeOutcome(chess) {
  if (chess.isCheckmate()) return chess.turn() === 'w' ? '0-1' : '1-0';
  if (chess.isStalemate() || chess.isInsufficientMaterial() || chess.isThreefoldRepetition() || chess.isDrawByFiftyMoves()) return '1/2-1/2';
  return null;
}
