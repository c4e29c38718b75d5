#!/usr/bin/env bash
# A machine without a sound device: the audio driver cannot open, the game says so in one line
# on standard error, shows no error box, and plays silent: through the menu into play, firing,
# and out through GAME EXIT with code 0.
source "$(dirname "$0")/lib.sh"

make_run_dir "[screen_resolution] 2 [fullscreen] 0"
(cd "$RUN_DIR" && ALSOFT_DRIVERS=doesnotexist exec "$OUTPOST_EXE" > "$RUN_DIR/stdout.txt" 2> "$RUN_DIR/stderr.txt") &
GAME_PID=$!
focus_game > /dev/null
# No music to tell that the menu is up (the loading screen is as bright): the menu's panel.
wait_screen 30 '[ "$(pixel_at "$SHOT" 950 530)" = "40,24,32" ]' "the menu's panel"
menu_to_first_wave
hold z 2                               # every shot asks for its sound
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while firing ($(game_status))"
press Escape
press Escape                           # the first asks, the second leaves
wait_screen 10 '[ "$(pixel_at "$SHOT" 950 530)" = "40,24,32" ]' "the menu after escape"
press Down
press Down
press Down
press Down
press Return                           # GAME EXIT
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE ($(cat "$RUN_DIR/stderr.txt"))"
[ "$(grep -c '^Sound is off: ' "$RUN_DIR/stderr.txt")" -eq 1 ] ||
    fail "not one 'Sound is off' line: $(cat "$RUN_DIR/stderr.txt")"
grep -q '^Error' "$RUN_DIR/stderr.txt" && fail "an error was reported: $(cat "$RUN_DIR/stderr.txt")"
grep -q -- '-> ' "$RUN_DIR/stdout.txt" && fail "a sound was started without a device"
echo "no sound: ok"
