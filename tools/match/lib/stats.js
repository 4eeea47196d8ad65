// Score and Elo estimate of a series of games, with a 95 % error bar from the
// spread of the single game scores.

function eloFromScore(s) {
  return -400 * Math.log10(1 / s - 1);
}

export function statsElo(wins, draws, losses) {
  const n = wins + draws + losses;
  if (n === 0) return { n, score: NaN, elo: NaN, margin: NaN };
  const s = (wins + draws / 2) / n;
  const variance = (wins * (1 - s) ** 2 + draws * (0.5 - s) ** 2 + losses * s ** 2) / n;
  const half = 1.96 * Math.sqrt(variance / n);
  const lo = Math.max(s - half, 1e-9);
  const hi = Math.min(s + half, 1 - 1e-9);
  const elo = s <= 0 ? -Infinity : s >= 1 ? Infinity : eloFromScore(s);
  return { n, score: s, elo, margin: (eloFromScore(hi) - eloFromScore(lo)) / 2 };
}

export function statsEloText(e) {
  if (e.n === 0) return 'no games';
  if (!Number.isFinite(e.elo)) return `${e.elo > 0 ? '+' : '-'}inf (all games ${e.elo > 0 ? 'won' : 'lost'})`;
  return `${e.elo >= 0 ? '+' : ''}${e.elo.toFixed(1)} +/- ${e.margin.toFixed(1)} (95 %)`;
}
