# Helpers of the end-to-end tests: they run the built game as a player does, in a fresh
# folder, on the test run's X display, and drive it with xdotool. Sourced, not run.
# Needs: OUTPOST_EXE (the built game), OUTPOST_DATA (its data folder), DISPLAY.

set -u
WINDOW_TITLE="Melange Outpost"
RUN_DIR=""
GAME_PID=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A fresh folder holding data/ (a link to the generated pack) and, if given, config.cfg.
make_run_dir() {
    RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/outpost-e2e-XXXXXX")
    ln -s "$OUTPOST_DATA" "$RUN_DIR/data"
    if [ $# -gt 0 ]; then
        printf '%s' "$1" > "$RUN_DIR/config.cfg"
    fi
}

# Starts the game in RUN_DIR; its standard output and error go to files there.
start_game() {
    (cd "$RUN_DIR" && exec "$OUTPOST_EXE" > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
    GAME_PID=$!
}

# Waits for a window whose name matches $1 and prints its id.
wait_window() {
    local name="$1" id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Focuses the game window, so that keys sent afterwards arrive as a player's would.
focus_game() {
    local id
    id=$(wait_window "^${WINDOW_TITLE}\$") || fail "no game window"
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    echo "$id"
}

# Presses the error box's button.
dismiss_error_box() {
    xdotool search --sync --onlyvisible --name '^Error$' windowfocus --sync %1 key Return
}

# Waits up to $1 seconds for the game to end and sets EXIT_CODE, or fails. Call it
# directly, not in $(...): only this shell can wait for the game.
EXIT_CODE=""
wait_exit() {
    local seconds="$1"
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_CODE=0
            wait "$GAME_PID" || EXIT_CODE=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end within ${seconds}s"
}

stop_game() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    GAME_PID=""
}

cleanup() {
    stop_game
    [ -n "$RUN_DIR" ] && rm -rf "$RUN_DIR"
}
trap cleanup EXIT

# Saves a screenshot of the whole screen as $1.
screenshot() {
    import -window root "$1"
}

# The mean brightness (0..1) of a region "WxH+X+Y" of a screenshot.
region_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}
