// Start positions: the FENs of an EPD file in which both sides still have
// most of their pieces, so that the games are real middlegames rather than
// perft's tactical curiosities or bare endgames.
import { readFileSync } from 'node:fs';
import { refereePosition } from './referee.js';

function piecesOf(fen, white) {
  const board = fen.split(' ')[0];
  return [...board].filter((c) => /[a-zA-Z]/.test(c) && (c === c.toUpperCase()) === white).length;
}

export function openingsRead(path, minPieces, chess960 = false) {
  const out = [];
  for (const raw of readFileSync(path, 'latin1').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    let fen = line.split(';')[0].trim();
    const fields = fen.split(/\s+/);
    if (fields.length === 4) fen = `${fields.join(' ')} 0 1`;
    const { pos } = refereePosition(fen, chess960);
    if (!pos || pos.isEnd()) continue;
    if (piecesOf(fen, true) < minPieces || piecesOf(fen, false) < minPieces) continue;
    if (!out.includes(fen)) out.push(fen);
  }
  return out;
}
