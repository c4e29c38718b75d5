#!/usr/bin/env bash
# A file given on the command line that takes nothing (a full disk, as /dev/full is) ends the
# game at its first write with a message naming it and exit code 1: a recording at its first
# lines, before the run is played, and a summary at its first line, when play first ends.
source "$(dirname "$0")/lib.sh"

[ -c /dev/full ] || fail "no /dev/full to stand for a full disk"
first_wave="$(cd "$(dirname "$0")/../replays" && pwd)/first_wave.run"
# The summary's box comes when the first wave's replay ends, ~20 s from the start on a quiet
# machine and more than twice that on a loaded one: its wait is the longer.
cases=(
    "recording|30|--record /dev/full|Recorded run '/dev/full' cannot be written (No space left on device)!"
    "summary|120|--replay $first_wave --fast --summary /dev/full|Summary file '/dev/full' cannot be written (No space left on device)!"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name wait options message <<<"$entry"
    make_run_dir $'[fullscreen]\n0\n'
    # shellcheck disable=SC2086 # the options are words
    (cd "$RUN_DIR" && exec "$OUTPOST_EXE" $options > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
    GAME_PID=$!
    dismiss_error_box "$wait" || fail "$name: no error box ($(game_status))"
    wait_exit 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$name: exit code $EXIT_CODE"
    grep -qxF "Error: $message" "$RUN_DIR/stderr.txt" || fail "$name: stderr: $(cat "$RUN_DIR/stderr.txt")"
    rm -rf "$RUN_DIR"
    RUN_DIR=""
done
echo "full disk: ok"
