#!/usr/bin/env bash
# The window's close ends the game as GAME EXIT does, from the menu, a settings page, play and
# the pause, promptly, with exit code 0: under a window manager (openbox) its close
# request (wmctrl -c, as the title bar's button sends it), and without one the window
# destroyed from outside (xdotool windowclose), which the game reports in one line and no X
# error. Each time config.cfg and the high scores are left as they were, and the recorded run
# is complete: it replays to the same ends of play, where play was left as Escape leaves it.
source "$(dirname "$0")/lib.sh"

SCORES=$'1000 1 2 2026-01-02 ACE\n'
DESTROYED="The game's window was destroyed from outside: the game ends."
CLOSE_LIMIT_MS=8000

# The screens the window is closed on, and how each is reached from the main menu.
reach_menu() { :; }
reach_options() { press Down; press Right; }
reach_play() { menu_to_first_wave; }
reach_pause() { menu_to_first_wave; press p; }

# Closes the game's window on the screen $2 reached, the way $1 says (request or destroy).
close_on() {
    local how=$1 where=$2 started elapsed
    make_run_dir $'[fullscreen]\n1\n'
    printf '%s' "$SCORES" > "$RUN_DIR/highscores.txt"
    cp "$RUN_DIR/config.cfg" "$RUN_DIR/config.before"
    (cd "$RUN_DIR" && exec "$OUTPOST_EXE" --record "$RUN_DIR/run.txt" --summary "$RUN_DIR/live.txt" \
        > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
    GAME_PID=$!
    window=$(focus_game)
    wait_sounds 30 1 # the menu's music
    wait_screen 10 'is_bright 1024x600+0+0 0.08' "$where: the menu picture"
    "reach_$where"
    settle 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "$how on $where: the game ended early ($(game_status))"
    started=$(date +%s%N)
    if [ "$how" = request ]; then
        wmctrl -i -c "$window"
    else
        xdotool windowclose "$window"
    fi
    while kill -0 "$GAME_PID" 2>/dev/null && [ $(( $(date +%s%N) - started )) -lt 15000000000 ]; do
        sleep 0.02
    done
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    wait_exit 5
    [ "$EXIT_CODE" -eq 0 ] || fail "$how on $where: exit code $EXIT_CODE ($(game_status))"
    # On an idle machine the game is gone 0.15 to 0.33 s after the close. The suite runs beside
    # the sanitized build's compiler, where the same close has taken up to 5 s; the bound tells
    # a close that is waited on (a fade, a page's leaving) or ignored from a loaded machine.
    [ "$elapsed" -lt "$CLOSE_LIMIT_MS" ] || fail "$how on $where: the game took ${elapsed} ms to end"
    echo "$how on $where: the game ended ${elapsed} ms after the close"
    if [ "$how" = request ]; then
        grep -q . "$RUN_DIR/stderr.txt" && fail "$how on $where: standard error: $(cat "$RUN_DIR/stderr.txt")"
    else
        [ "$(cat "$RUN_DIR/stderr.txt")" = "$DESTROYED" ] ||
            fail "$how on $where: standard error: $(cat "$RUN_DIR/stderr.txt")"
    fi
    cmp -s "$RUN_DIR/config.cfg" "$RUN_DIR/config.before" || fail "$how on $where: config.cfg changed"
    [ "$(cat "$RUN_DIR/highscores.txt")" = "${SCORES%$'\n'}" ] || fail "$how on $where: the high scores changed"
    tail -n 1 "$RUN_DIR/run.txt" | grep -q '^end ' || fail "$how on $where: the recorded run is not complete"
    case $where in
    play | pause) grep -q '^state 2 stage 1 wave 1 ' "$RUN_DIR/live.txt" ||
        fail "$how on $where: play was not left as Escape leaves it: $(cat "$RUN_DIR/live.txt")" ;;
    *) [ -s "$RUN_DIR/live.txt" ] && fail "$how on $where: an end of play: $(cat "$RUN_DIR/live.txt")" ;;
    esac
    (cd "$RUN_DIR" && exec "$OUTPOST_EXE" --replay "$RUN_DIR/run.txt" --fast --summary "$RUN_DIR/replayed.txt" \
        > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
    GAME_PID=$!
    wait_exit 60
    [ "$EXIT_CODE" -eq 0 ] || fail "$how on $where: replay: exit code $EXIT_CODE: $(cat "$RUN_DIR/stderr.txt")"
    diff "$RUN_DIR/live.txt" "$RUN_DIR/replayed.txt" >&2 || fail "$how on $where: the replay ended otherwise"
    rm -rf "$RUN_DIR"
    RUN_DIR=""
}

for where in menu options play pause; do
    close_on destroy "$where"
done

openbox > "$XVFB_DIR/openbox.log" 2>&1 &
OPENBOX_PID=$!
trap 'kill "$OPENBOX_PID" 2>/dev/null; cleanup' EXIT
for _ in $(seq 1 100); do
    wmctrl -m > /dev/null 2>&1 && break
    sleep 0.1
done
wmctrl -m > /dev/null 2>&1 || fail "openbox did not start: $(cat "$XVFB_DIR/openbox.log")"
for where in menu options play pause; do
    close_on request "$where"
done
echo "window close: ok"
