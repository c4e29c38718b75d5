# Helpers of the install and package tests: an installed game started as a player starts it,
# from a folder of its own, with HOME and the XDG folders pointing into the test's folder.
# Sourced, not run. Needs OUTPOST_BUILD_DIR (the build folder).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# RUN_DIR holds the logs; the game runs in $WORK, with $FAKE_HOME as its home.
RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/outpost-install-XXXXXX")
WORK="$RUN_DIR/elsewhere"
FAKE_HOME="$RUN_DIR/home"
mkdir -p "$WORK" "$FAKE_HOME"

# Starts the executable $1 in $WORK; the environment given after it (NAME=value ...) is all
# the game sees of HOME and the XDG folders. Arguments of the game follow a "--".
start_installed() {
    local executable="$1" settings=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    (cd "$WORK" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$FAKE_HOME" "${settings[@]}" "$executable" "$@" \
        > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
    GAME_PID=$!
}

# Every file and folder below the given folders, with its size and time: compared before and
# after a run, it shows what the run wrote.
snapshot() {
    find "$@" -printf '%p %s %T@\n' 2>/dev/null | sort
}

# The paths that are in snapshot $2 but not, or not the same, in snapshot $1.
written_between() {
    comm -13 <(echo "$1") <(echo "$2") | cut -d' ' -f1
}

# The window carries the game's name and its own icon (64 x 64, as the data pack has it).
check_window() {
    local window="$1" props
    # The window shows a moment before the game has given it its title and icon.
    for _ in $(seq 1 30); do
        props=$(xprop -id "$window" WM_NAME _NET_WM_ICON 2>/dev/null | head -n 3)
        echo "$props" | grep -q 'Icon (64 x 64)' && break
        sleep 0.1
    done
    echo "$props" | grep -q 'WM_NAME.*"Melange Outpost"' || fail "window title: $props"
    echo "$props" | grep -q 'Icon (64 x 64)' || fail "no window icon of the game: $props"
}

# The menu's panel is on the screen (the loading screen is as bright as the menu's picture).
is_menu_panel() { [ "$(pixel_at "$SHOT" 950 530)" = "40,24,32" ]; }

# From the start of the program to the menu, then out through GAME EXIT, the menu's last row.
# "quiet" when the game was started with --quiet: no trace of the menu's music to wait for, so
# the menu is told from the loading screen by its panel.
menu_and_exit() {
    if [ "${1:-}" = quiet ]; then
        wait_screen 40 'is_menu_panel || is_how_to_play' "the menu's panel or the first start's help"
        if ! is_menu_panel; then
            press Escape
            wait_screen 10 is_menu_panel "the menu after the help"
        fi
    else
        wait_menu
    fi
    cp "$SHOT" "$RUN_DIR/menu.png"
    for _ in 1 2 3 4 5 6; do
        press Down 0.15
    done
    press Return
    wait_exit 15
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE; stderr: $(cat "$RUN_DIR/stderr.txt")"
}
