#!/usr/bin/env bash
# A windowed start at each of the four resolutions of config.cfg.
source "$(dirname "$0")/lib.sh"

sizes=(640x480 800x600 1024x768 1152x864)
for index in 0 1 2 3; do
    make_run_dir "[screen_resolution] $index [fullscreen] 0"
    start_game
    window=$(focus_game)
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: ${sizes[$index]}" || fail "resolution $index: $geometry"
    stop_game
    rm -rf "$RUN_DIR"
done
echo "resolutions: ok"
