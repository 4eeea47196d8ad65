// An (opening, endgame) pair: every evaluation term has a value for each
// end of the game, blended by the material phase only at the very end.
#pragma once

struct Score {
    int opening, endgame;
};

constexpr Score S(int opening, int endgame) { return {opening, endgame}; }

constexpr Score operator+(Score a, Score b) { return {a.opening + b.opening, a.endgame + b.endgame}; }
constexpr Score operator-(Score a, Score b) { return {a.opening - b.opening, a.endgame - b.endgame}; }
constexpr Score operator-(Score a) { return {-a.opening, -a.endgame}; }
constexpr Score& operator+=(Score& a, Score b) { return a = a + b; }
constexpr Score& operator-=(Score& a, Score b) { return a = a - b; }

// An option factor (1/256 units) applied to each half on its own, truncating
// toward zero: weighting a sum is not the sum of weighted parts, so the
// callers weight exactly the totals they always have.
constexpr Score score_weighted(Score s, int weight) { return {s.opening * weight / 256, s.endgame * weight / 256}; }
