// Chess960 start positions by their number 0..959 (518 is the standard
// array), in the usual numbering: the light-squared bishop, the dark-squared
// bishop, the queen, the knights, and king between the rooks on the squares
// left.
import { randomSeeded } from './random.js';

const KNIGHT_PLACES = [[0, 1], [0, 2], [0, 3], [0, 4], [1, 2], [1, 3], [1, 4], [2, 3], [2, 4], [3, 4]];

export function chess960Array(n) {
  const row = new Array(8).fill(null);
  const free = () => row.map((p, i) => (p ? -1 : i)).filter((i) => i >= 0);
  row[2 * (n % 4) + 1] = 'B';
  n = Math.floor(n / 4);
  row[2 * (n % 4)] = 'B';
  n = Math.floor(n / 4);
  row[free()[n % 6]] = 'Q';
  n = Math.floor(n / 6);
  const places = free();
  for (const k of KNIGHT_PLACES[n]) row[places[k]] = 'N';
  free().forEach((i, k) => { row[i] = 'RKR'[k]; });
  return row.join('');
}

// The start position as a FEN. GUIs send the castling field in either
// form, so odd numbers get X-FEN (KQkq: the rooks are the outermost ones)
// and even numbers Shredder-FEN (the rooks' files).
export function chess960Fen(n) {
  const array = chess960Array(n);
  const rooks = [...array].flatMap((p, i) => (p === 'R' ? ['ABCDEFGH'[i]] : []));
  const rights = n % 2 ? 'KQ' : rooks[1] + rooks[0];
  return `${array.toLowerCase()}/pppppppp/8/8/8/8/PPPPPPPP/${array} w ${rights}${rights.toLowerCase()} - 0 1`;
}

// `count` different start positions drawn from the seed, the standard array
// among them only by chance.
export function chess960Openings(count, seed) {
  const random = randomSeeded(seed * 7907 + 960);
  const chosen = [];
  while (chosen.length < Math.min(count, 960)) {
    const n = Math.floor(random() * 960);
    if (!chosen.includes(n)) chosen.push(n);
  }
  return chosen.map(chess960Fen);
}
