// What a GUI may rely on in an engine's output during a game: every line is a
// UCI line, info lines are well formed, and every move an engine shows is a
// move of the position it was given.

const INFO_NUMBER_KEYS = new Set(['depth', 'seldepth', 'time', 'nodes', 'multipv', 'currmovenumber',
  'hashfull', 'nps', 'tbhits', 'sbhits', 'cpuload']);
const INFO_MOVE_LIST_KEYS = new Set(['pv', 'refutation', 'currline']);
const INTEGER = /^-?\d+$/;
const UCI_MOVE = /^[a-h][1-8][a-h][1-8][nbrq]?$/;

// Returns null for a well-formed info line, else what is wrong with it.
// On success fills out.pv (the moves after "pv"), out.currmove and out.nodes.
export function infoParse(text, out) {
  const t = uciWords(text);
  if (t[0] !== 'info') return 'not an info line';
  if (t.length < 2) return 'empty info line';
  for (let i = 1; i < t.length; ) {
    const key = t[i++];
    if (key === 'string') return null;
    if (INFO_NUMBER_KEYS.has(key)) {
      if (i >= t.length || !INTEGER.test(t[i])) return `"${key}" without a number`;
      if (key === 'nodes') out.nodes = Number(t[i]);
      i++;
    } else if (key === 'score') {
      if (t[i] !== 'cp' && t[i] !== 'mate') return 'score without cp or mate';
      if (!INTEGER.test(t[i + 1] || '')) return 'score without a number';
      i += 2;
      if (t[i] === 'lowerbound' || t[i] === 'upperbound') i++;
    } else if (key === 'currmove') {
      if (!UCI_MOVE.test(t[i] || '')) return 'currmove without a move';
      out.currmove = t[i++];
    } else if (INFO_MOVE_LIST_KEYS.has(key)) {
      const moves = [];
      while (i < t.length && UCI_MOVE.test(t[i])) moves.push(t[i++]);
      if (moves.length === 0) return `"${key}" without moves`;
      if (key === 'pv') out.pv = moves;
    } else {
      return `unknown info field "${key}"`;
    }
  }
  return null;
}

// The words of a line, however many spaces or tabs stand between them.
export function uciWords(text) {
  return text.trim().split(/\s+/);
}

export function moveText(m) {
  return m.from + m.to + (m.promotion || '');
}

export function uciToMove(text) {
  return { from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] };
}

// Plays a move list on the chess.js board and takes it back; returns the
// index of the first illegal move, or -1.
export function lineFirstIllegal(chess, moves) {
  let played = 0;
  let bad = -1;
  for (const m of moves) {
    try {
      chess.move(uciToMove(m));
      played++;
    } catch {
      bad = played;
      break;
    }
  }
  for (; played > 0; played--) chess.undo();
  return bad;
}
