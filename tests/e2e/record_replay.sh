#!/usr/bin/env bash
# A run recorded as a player plays it, in real time with its fades and its clock, replays as
# fast as the machine can to the same end of every wave, figure for figure. A damaged copy of
# the recording is refused with its message and exit code 2, before any window opens. The
# recording holds its difficulty level, whatever config.cfg says when it is replayed.
source "$(dirname "$0")/lib.sh"

make_run_dir $'[screen_resolution]\n2\n[fullscreen]\n0\n[debug]\n1\n[difficulty]\n2\n'
(cd "$RUN_DIR" && exec "$OUTPOST_EXE" --record "$RUN_DIR/run.txt" --summary "$RUN_DIR/live.txt" \
    > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
GAME_PID=$!
focus_game > /dev/null
start_first_wave
xdotool keydown z
hold Left 1.5                           # fire while turning
xdotool keyup z
press F6                                # the wave ends at once
wait_screen 10 'is_dark 1024x96+0+672 0.02' "the wave results"
press Return                            # "  CONTINUE TO NEXT WAVE"
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the second wave's announcement"
press Return
wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the second wave"
hold z 1
press Escape                            # asks whether to leave
press Escape                            # back to the menu, then GAME EXIT
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu after escape"
for key in Down Down Down Down Return; do
    press "$key"
done
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "recording: exit code $EXIT_CODE"
[ "$(wc -l < "$RUN_DIR/live.txt")" -eq 2 ] || fail "two ends of play expected: $(cat "$RUN_DIR/live.txt")"

# The recording holds its level: the replay plays HARD while the player's file now says EASY.
grep -q '^settings .*\[difficulty\] 2' "$RUN_DIR/run.txt" || fail "the recording does not hold its level"
printf '[fullscreen]\n0\n[difficulty]\n0\n' > "$RUN_DIR/config.cfg"
(cd "$RUN_DIR" && exec "$OUTPOST_EXE" --replay "$RUN_DIR/run.txt" --fast --summary "$RUN_DIR/replayed.txt" \
    > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
GAME_PID=$!
wait_exit 120
[ "$EXIT_CODE" -eq 0 ] || fail "replay: exit code $EXIT_CODE: $(cat "$RUN_DIR/stderr.txt")"
diff "$RUN_DIR/live.txt" "$RUN_DIR/replayed.txt" >&2 || fail "the replay ended its waves otherwise than the run"
frames=$(tail -n 1 "$RUN_DIR/run.txt" | cut -d ' ' -f 2)
grep -qx "Replay of '$RUN_DIR/run.txt': $frames of $frames frames played" "$RUN_DIR/stdout.txt" ||
    fail "the replay did not play every frame: $(tail -n 1 "$RUN_DIR/stdout.txt")"

# The first press of down made a press of up.
awk '!done && / d85$/ { sub(/ d85$/, " d84"); done = 1 } { print }' "$RUN_DIR/run.txt" > "$RUN_DIR/damaged.txt"
cmp -s "$RUN_DIR/run.txt" "$RUN_DIR/damaged.txt" && fail "the recording holds no press of down to damage"
(cd "$RUN_DIR" && exec "$OUTPOST_EXE" --replay "$RUN_DIR/damaged.txt" > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
GAME_PID=$!
wait_exit 10
[ "$EXIT_CODE" -eq 2 ] || fail "damaged recording: exit code $EXIT_CODE"
grep -qxF "Error: Recorded run '$RUN_DIR/damaged.txt' is damaged: its contents do not match its checksum." \
    "$RUN_DIR/stderr.txt" || fail "damaged recording: $(cat "$RUN_DIR/stderr.txt")"
echo "record and replay: ok"
