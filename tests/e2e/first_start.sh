#!/usr/bin/env bash
# First start in a folder without config.cfg: the file of 26 lines appears, the game opens
# 1024 x 768 full screen, and after the title card the HOW TO PLAY pages show before the menu,
# naming the keys; Escape leaves them for the menu. A second start in the same folder, or a
# first one beside a high-score table, goes from the title card straight to the menu.
source "$(dirname "$0")/lib.sh"

make_run_dir
start_game
window=$(focus_game)
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$RUN_DIR/stderr.txt")"

[ -f "$RUN_DIR/config.cfg" ] || fail "config.cfg was not written"
[ ! -e "$RUN_DIR/config.cfg.tmp" ] || fail "the temporary file stayed behind"
[ "$(wc -l < "$RUN_DIR/config.cfg")" -eq 25 ] || fail "config.cfg does not hold 26 lines"
[ "$(tail -c 1 "$RUN_DIR/config.cfg")" = "1" ] || fail "config.cfg ends with a line break"
expected=$'[screen_resolution]\n2\n[fullscreen]\n1\n[key_left]\n82\n[key_right]\n83\n[key_up]\n84\n[key_down]\n85\n[key_fire1]\n26\n[key_fire2]\n24\n[key_fire3]\n3\n[music_volume]\n10\n[sound_volume]\n10\n[campaign]\n0\n[difficulty]\n1'
[ "$(cat "$RUN_DIR/config.cfg")" = "$expected" ] || fail "config.cfg differs: $(cat "$RUN_DIR/config.cfg")"

geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "window is not 1024x768: $geometry"
echo "$geometry" | grep -q "Position: 0,0" || fail "window is not at the screen's corner: $geometry"

# The title card runs its time, then the first page: its title, and the key lines down its left.
wait_screen 15 'is_how_to_play' "the HOW TO PLAY pages after the title card"
settle 0.5
screenshot "$RUN_DIR/help.png"
check "$(region_brightness "$RUN_DIR/help.png" 160x144+140+230) > 0.02" "no key lines on the first page"
press Right
screenshot "$RUN_DIR/help-2.png"
check "$(region_difference "$RUN_DIR/help.png" "$RUN_DIR/help-2.png" 1024x500+0+150) > 0.01" \
    "Right did not turn the page"
press Escape
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu after the help"
exit_through_menu

# Started again: config.cfg is there now, and the menu follows the title card at once.
start_game
focus_game > /dev/null
wait_sounds 30 1
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu at the second start"
exit_through_menu

# No config.cfg, but scores: the game has been played here, the menu follows the title card.
rm "$RUN_DIR/config.cfg"
printf '30 1 2 2027-01-04 FIRST\n' > "$RUN_DIR/highscores.txt"
: > "$RUN_DIR/stdout.txt"
start_game
focus_game > /dev/null
wait_sounds 30 1
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu beside a high-score table"
exit_through_menu
echo "first start: ok"
