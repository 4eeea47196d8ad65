// What a GUI may rely on in an engine's output during a game: every line is a
// UCI line and info lines are well formed (whether the moves they show are
// moves of the position is the referee's part).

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
