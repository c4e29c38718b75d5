#!/usr/bin/env bash
# The X server going away under the game (the server killed, the game's connection cut as
# xkill does, its window destroyed) ends the game with one line on standard error and exit
# code 1: no crash, no abort in the exit handlers. Each case runs on an X server of its own,
# since one of them kills it.
source "$(dirname "$0")/lib.sh"

# A free display number some way above the test run's own, so that parallel runs stay apart.
base=${DISPLAY#:}
base=${base%%.*}
number=$((base + 5))
while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
    number=$((number + 1))
done
export DISPLAY=":${number}"

XVFB_PID=""
start_server() {
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no X server on $DISPLAY"
}
stop_server() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}
trap 'stop_server; cleanup' EXIT

cases=(
    "server killed|kill -KILL \$XVFB_PID|Error: The connection to the X server was lost."
    "connection cut|xdotool windowkill \$WINDOW|Error: The connection to the X server was lost."
    "window destroyed|xdotool windowclose \$WINDOW|Error: The X server refused a request of the game"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name action message <<<"$entry"
    start_server
    make_run_dir $'[fullscreen]\n0\n'
    start_game
    WINDOW=$(wait_window "^${WINDOW_TITLE}\$") || fail "$name: no game window ($(game_status))"
    wait_sounds 30 1 # the menu's music: the game is past its loading, in its frame loop
    eval "$action" 2>/dev/null
    wait_exit 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$name: exit code $EXIT_CODE; standard error: $(tail -n 5 "$RUN_DIR/stderr.txt")"
    grep -qF "$message" "$RUN_DIR/stderr.txt" || fail "$name: standard error: $(tail -n 5 "$RUN_DIR/stderr.txt")"
    rm -rf "$RUN_DIR"
    RUN_DIR=""
    stop_server
done
echo "x server loss: ok"
