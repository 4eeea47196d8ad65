// The scores the bitbase library answers, for the side to move.
#pragma once

// A won position scores EGBB_WIN_LONGEST..EGBB_WIN_SHORTEST, a lost one the
// negative, a draw 0. 40 per ply of distance to mate is what the search takes
// off a won score per ply of height, so a probe at height h of a mate in d
// plies reads 19000 - 40 (h + d) at the root: the same total distance gives
// the same score whichever node was probed, and shorter mates score higher.
constexpr int EGBB_WIN_SHORTEST = 19000;
constexpr int EGBB_WIN_PER_PLY = 40;
// The longest five-man mates are about 250 plies; nothing comes near this
// floor, which keeps the band well above the evaluation's scores.
constexpr int EGBB_WIN_LONGEST = 8000;
constexpr int EGBB_NO_ANSWER = 99999;

inline int egbb_win_score(int plies_to_mate) {
    int score = EGBB_WIN_SHORTEST - EGBB_WIN_PER_PLY * plies_to_mate;
    return score < EGBB_WIN_LONGEST ? EGBB_WIN_LONGEST : score;
}
