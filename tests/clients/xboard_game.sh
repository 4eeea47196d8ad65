#!/usr/bin/env bash
# One engine-against-engine game in Debian's xboard, headless under Xvfb:
# brenk2 (White) against brenk4, each through polyglot. The saved PGN must
# hold a complete game whose result the rules confirm; a screenshot of the
# final board is kept in the work folder.
# Usage: xboard_game.sh BUILD_DIR WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
work="$(cd "$2" && pwd)"
PATH="$PATH:/usr/games"
# The longest game of two engines at this clock takes well under this.
WAIT_S=240

if [ "${3:-}" != inner ]; then
    rm -f "$work"/game.pgn "$work"/final-board.png "$work"/*.log
    # xboard and polyglot keep settings under the home directory.
    HOME="$work" xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$1" "$2" inner
    if ! node "$here/pgn_check.js" "$work/game.pgn"; then
        tail -n 20 "$work/xboard.out" >&2 || true
        exit 1
    fi
    for n in 1 2; do
        if grep -qiE 'illegal|error' "$work/polyglot$n.log"; then
            echo "xboard game: FAILED: polyglot$n.log reports an error" >&2
            exit 1
        fi
    done
    echo "xboard game: final board in $work/final-board.png"
    exit 0
fi

adapter() {
    echo "polyglot -noini -ec $build/$1 -ed $build -log true -lf $work/polyglot$2.log"
}
# Two games with a long pause between them: the pause keeps the final board
# of the first game on the screen for the screenshot (after the last game of
# a match xboard exits at once). 20 moves in 4 s, repeating: polyglot passes
# no fraction of a second of increment, and in sudden death the GUI's own
# delays on a small busy machine would decide long games. No pondering, so
# that only one engine thinks at a time.
xboard -fcp "$(adapter brenk2 1)" -fd "$work" -scp "$(adapter brenk4 2)" -sd "$work" \
    -matchMode true -matchGames 2 -matchPause 30000 -mps 20 -tc 0:04 -xponder \
    -sgf "$work/game.pgn" -autoCallFlag true -popupExitMessage false \
    -saveSettingsOnExit false -soundProgram /bin/true >"$work/xboard.out" 2>&1 &
xb=$!
for _ in $(seq 1 $((WAIT_S * 2))); do
    grep -qE '^\[Result "(1-0|0-1|1/2-1/2)"\]' "$work/game.pgn" 2>/dev/null && break
    kill -0 $xb 2>/dev/null || break
    sleep 0.5
done
sleep 1
import -window root "$work/final-board.png" || echo "xboard game: no screenshot" >&2
kill $xb 2>/dev/null || true
wait $xb 2>/dev/null || true
