#!/usr/bin/env bash
# First start in a folder without config.cfg: the file of 26 lines appears, the game opens
# 1024 x 768 full screen and keeps running.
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
echo "first start: ok"
