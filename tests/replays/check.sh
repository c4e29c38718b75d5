#!/usr/bin/env bash
# A golden replay: the real program plays the recorded run tests/replays/$1.run (or $2/$1.run:
# the demos) as fast as it can, and the line it writes each time play ends must be the
# checked-in $1.summary beside it, figure for figure. A failure names the wave and the figure that differ. With OUTPOST_UPDATE_GOLDEN=1 the
# summary is written instead: for a deliberate change of the game's rules (say in the commit
# which figures changed and why).
source "$(dirname "$0")/../e2e/lib.sh"

name="$1"
folder=$(cd "${2:-$(dirname "$0")}" && pwd)
expected="$folder/$name.summary"

# The player's own level is not the recording's: a recording of before the levels plays NORMAL.
settings=$'[difficulty]\n2\n'
make_run_dir "$settings"
(cd "$RUN_DIR" && exec "$OUTPOST_EXE" --replay "$folder/$name.run" --fast --summary "$RUN_DIR/summary.txt" \
    > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
GAME_PID=$!
wait_exit 600
[ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE: $(tail -n 3 "$RUN_DIR/stderr.txt")"
grep -q "frames played" "$RUN_DIR/stdout.txt" || fail "$name: the replay did not report its end"
# What the player keeps is never written by a replay: the settings are as they were, byte for
# byte, and the folder that held no scores holds none after it.
printf '%s' "$settings" | cmp -s - "$RUN_DIR/config.cfg" || fail "$name: the replay wrote config.cfg"
[ ! -e "$RUN_DIR/highscores.txt" ] || fail "$name: the replay wrote highscores.txt"
[ ! -e "$RUN_DIR/run.sav" ] || fail "$name: the replay saved the run"

if [ "${OUTPOST_UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$RUN_DIR/summary.txt" "$expected"
    echo "$name: summary written"
    exit 0
fi

# Line by line, field by field: "state 10 stage 1 wave 2 score ..." is pairs of name and value.
awk -v name="$name" '
    NR == FNR { want[FNR] = $0; wanted = FNR; next }
    {
        got[FNR] = $0; gotten = FNR
    }
    END {
        bad = 0
        for (i = 1; i <= (wanted > gotten ? wanted : gotten); i++) {
            if (i > gotten) { bad = 1; printf "%s: line %d missing: %s\n", name, i, want[i]; continue }
            if (i > wanted) { bad = 1; printf "%s: line %d more than expected: %s\n", name, i, got[i]; continue }
            if (want[i] == got[i]) continue
            bad = 1
            n = split(want[i], w, " "); split(got[i], g, " ")
            where = ""
            for (k = 1; k < n; k += 2) if (w[k] == "stage" || w[k] == "wave") where = where " " w[k] " " w[k + 1]
            for (k = 1; k < n; k += 2) {
                if (w[k + 1] != g[k + 1] || w[k] != g[k]) {
                    printf "%s: line %d (%s): %s expected %s, got %s\n", name, i, substr(where, 2), w[k], w[k + 1], g[k + 1]
                }
            }
        }
        exit bad
    }' "$expected" "$RUN_DIR/summary.txt" || fail "$name: the replay's summary differs from $expected"
echo "$name: ok ($(wc -l < "$expected") lines)"
