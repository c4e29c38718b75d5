# Helpers of the end-to-end tests: they run the built game as a player does, in a fresh
# folder, on an X display of the script's own, and drive it with xdotool. Sourced, not run.
# Needs: OUTPOST_EXE (the built game), OUTPOST_DATA (its data folder). OUTPOST_FIRST_DISPLAY
# (default 90) is where the search for a free display number starts.

set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
WINDOW_TITLE="Melange Outpost"
RUN_DIR=""
GAME_PID=""
XVFB_PID=""
XVFB_DIR=""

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

# Waits for a window of the game's process whose name matches $1 and prints its id; $2 is the
# wait in seconds (30 unless given).
wait_window() {
    local name="$1" seconds="${2:-30}" id=""
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name "$name" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Whether the game still runs, with the end of its standard error: for failure messages.
game_status() {
    if kill -0 "$GAME_PID" 2>/dev/null; then
        printf 'the game still runs'
    else
        printf 'the game has ended'
    fi
    printf '; its standard error ends: %s' "$(tail -n 3 "$RUN_DIR/stderr.txt" 2>/dev/null | tr '\n' ' ')"
}

# Focuses the game window, so that keys sent afterwards arrive as a player's would.
focus_game() {
    local id
    id=$(wait_window "^${WINDOW_TITLE}\$") || fail "no game window ($(game_status))"
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    echo "$id"
}

# Presses the button of the game's error box, waiting for it $1 seconds (30 unless given).
dismiss_error_box() {
    local id
    id=$(wait_window '^Error$' "${1:-30}") || return 1
    xdotool windowfocus --sync "$id" key Return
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

# From the main menu with its first row selected: GAME EXIT, and the program ends with code 0.
exit_through_menu() {
    press Down
    press Down
    press Down
    press Down
    press Return
    wait_exit 10
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after GAME EXIT"
}

stop_game() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    GAME_PID=""
}

cleanup() {
    [ -n "${KEEP_SHOTS:-}" ] && [ -n "$RUN_DIR" ] && cp "$RUN_DIR"/*.png "$KEEP_SHOTS"/ 2>/dev/null
    stop_game
    [ -n "$RUN_DIR" ] && rm -rf "$RUN_DIR"
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    [ -n "$XVFB_DIR" ] && rm -rf "$XVFB_DIR"
}
trap cleanup EXIT

# An X display of this script's own (see start_xvfb), its screen E2E_SCREEN where a script sets
# it before sourcing this file.
XVFB_DIR=$(mktemp -d "${TMPDIR:-/tmp}/outpost-xvfb-XXXXXX")
start_xvfb "$XVFB_DIR" "${E2E_SCREEN:-1024x768x24}" || fail "no X display"

# Saves a screenshot of the whole screen as $1.
screenshot() {
    import -window root "$1"
}

# The mean brightness (0..1) of a region "WxH+X+Y" of a screenshot.
region_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Sends one key press (down, up) to the focused game window, then waits $2 seconds (default
# 0.3) so that the frame loop, which takes one event a frame, has worked it off.
press() {
    xdotool key --delay 30 "$1"
    sleep "${2:-0.3}"
}

# Holds a key for $2 seconds.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.2
}

# How many sounds the game has started so far (its trace prints "-> " per start).
sounds_started() {
    grep -c -- '-> ' "$RUN_DIR/stdout.txt" || true
}

# Waits until the game has drawn the screen for $1 seconds more than now; screens change with
# a fade of about half a second.
settle() {
    sleep "${1:-1}"
}

# The share (0..1) of pixels that differ by more than a little between two screenshots, in
# the region "WxH+X+Y".
region_difference() {
    local total differing
    convert "$1" -crop "$3" +repage "$RUN_DIR/crop-a.png"
    convert "$2" -crop "$3" +repage "$RUN_DIR/crop-b.png"
    total=$(convert "$RUN_DIR/crop-a.png" -format '%[fx:w*h]' info:)
    differing=$(compare -metric AE -fuzz 8% "$RUN_DIR/crop-a.png" "$RUN_DIR/crop-b.png" null: 2>&1 || true)
    awk -v d="${differing%% *}" -v t="$total" 'BEGIN { printf "%.4f\n", d / t }'
}

# Fails unless awk finds "$1" true (numbers compared as numbers).
check() {
    awk "BEGIN { exit !($1) }" || fail "$2"
}

# The colour "r,g,b" of pixel (x, y) of a screenshot.
pixel_at() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Polls screenshots until "$2" (a shell condition that may use $SHOT) holds, for at most $1
# seconds; fails with $3 otherwise. The screen changes are paced by the game's frame loop, so
# tests wait for what they must see rather than for fixed times.
SHOT=""
wait_screen() {
    local seconds="$1" condition="$2" what="$3" deadline
    deadline=$(( $(date +%s) + seconds ))
    SHOT="$RUN_DIR/poll.png"
    while [ "$(date +%s)" -le "$deadline" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
        screenshot "$SHOT"
        if eval "$condition"; then
            return 0
        fi
        sleep 0.2
    done
    fail "timed out waiting for: $what"
}

# Waits until the trace shows at least $2 started sounds, for at most $1 seconds.
wait_sounds() {
    local seconds="$1" count="$2" deadline
    deadline=$(( $(date +%s) + seconds ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        [ "$(sounds_started)" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "fewer than $count sounds started within ${seconds}s"
}

# Screen conditions, for wait_screen.
is_bright() { check_quiet "$(region_brightness "$SHOT" "$1") > $2"; }
is_dark() { check_quiet "$(region_brightness "$SHOT" "$1") < $2"; }
check_quiet() { awk "BEGIN { exit !($1) }"; }

# A copy of the data pack in RUN_DIR that a test may change: files are hard links, so remove
# a file before writing a new one in its place.
copy_data() {
    rm "$RUN_DIR/data"
    cp -rl "$(readlink -f "$OUTPOST_DATA")" "$RUN_DIR/data"
}

# The HOW TO PLAY pages: black, their title lit in the middle of the top.
is_how_to_play() { is_dark 1024x100+0+0 0.01 && is_bright 400x24+312+156 0.05; }

# From the start of the program to the menu: the menu's music starts with the menu or, at the
# first start (no config.cfg and no scores yet), with the HOW TO PLAY pages before it, which
# Escape leaves. SHOT is then the menu.
wait_menu() {
    wait_sounds 30 1
    wait_screen 10 'is_bright 1024x600+0+0 0.08 || is_how_to_play' "the menu or the first start's help"
    if ! is_bright 1024x600+0+0 0.08; then
        press Escape
        wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu after the help"
    fi
}

# From the start of the program to the first frame of play: wait for the menu, GAME START,
# then confirm the prologue, the stage map and the wave announcement.
start_first_wave() {
    wait_menu
    menu_to_first_wave
}

# From the main menu, its first row selected, to the first frame of play.
menu_to_first_wave() {
    press Down
    press Down
    press Return
    wait_screen 10 'is_dark 1024x768+0+0 0.05' "the prologue"
    press Return
    wait_screen 10 '[ "$(pixel_at "$SHOT" 1015 30)" = "44,26,32" ]' "the stage map"
    press Return
    wait_screen 10 'is_dark 1024x768+0+0 0.05' "the wave announcement"
    press Return
    wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the play screen"
}
