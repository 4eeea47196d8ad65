// PGN text of a finished game, started from a FEN.

function pgnTag(name, value) {
  return `[${name} "${String(value).replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"]`;
}

function pgnMovetext(fen, san, result) {
  const f = fen.split(' ');
  let number = parseInt(f[5], 10) || 1;
  let white = f[1] !== 'b';
  const words = [];
  if (!white && san.length) words.push(`${number}...`);
  for (const m of san) {
    if (white) words.push(`${number}.`);
    words.push(m);
    if (!white) number++;
    white = !white;
  }
  words.push(result);
  const lines = [];
  let line = '';
  for (const w of words) {
    if (line && line.length + 1 + w.length > 79) { lines.push(line); line = w; } else line = line ? `${line} ${w}` : w;
  }
  lines.push(line);
  return lines.join('\n');
}

export function pgnGame(rec, event, tc, date) {
  const tags = [
    pgnTag('Event', event),
    pgnTag('Site', 'local'),
    pgnTag('Date', date),
    pgnTag('Round', rec.index + 1),
    pgnTag('White', rec.white),
    pgnTag('Black', rec.black),
    pgnTag('Result', rec.result),
    ...(rec.chess960 ? [pgnTag('Variant', 'Chess960')] : []),
    pgnTag('SetUp', '1'),
    pgnTag('FEN', rec.fen),
    pgnTag('TimeControl', tc),
    pgnTag('Termination', rec.termination),
    pgnTag('PlyCount', rec.san.length),
  ];
  return `${tags.join('\n')}\n\n${pgnMovetext(rec.fen, rec.san, rec.result)}\n\n`;
}
