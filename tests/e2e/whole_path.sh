#!/usr/bin/env bash
# A whole path through the game as a player takes it: the intro gives way to the menu by
# itself, GAME START leads through the prologue, the stage map and the wave announcement into
# play; fire and turn; escape back to the menu; GAME EXIT ends the program with code 0.
source "$(dirname "$0")/lib.sh"

make_run_dir
start_game
focus_game > /dev/null
# Loading, then the intro; the menu follows on its own after about 3.4 s.
settle 1.5
screenshot "$RUN_DIR/intro.png"
settle 4
screenshot "$RUN_DIR/menu.png"
grep -q -- '-> ' "$RUN_DIR/stdout.txt" || fail "the menu music did not start"
check "$(region_brightness "$RUN_DIR/menu.png" 1024x672+0+0) > 0.05" "the menu is black"
check "$(region_brightness "$RUN_DIR/intro.png" 1024x768+0+0) < 0.05" "the intro is not a dark title card"

press Down
press Down
press Return 1.5        # GAME START: the prologue
screenshot "$RUN_DIR/prologue.png"
press Return 1.5        # the stage map
screenshot "$RUN_DIR/stagemap.png"
press Return 1.5        # the wave announcement
press Return 2          # play
screenshot "$RUN_DIR/play-start.png"
check "$(region_brightness "$RUN_DIR/play-start.png" 1024x96+0+672) > 0.03" "no panel during play"

before=$(sounds_started)
hold z 1.5
after=$(sounds_started)
check "$after >= $before + 3" "holding Z fired $((after - before)) sounds"

hold Left 2.5
screenshot "$RUN_DIR/play-turned.png"
check "$(region_difference "$RUN_DIR/play-start.png" "$RUN_DIR/play-turned.png" 1024x600+0+40) > 0.10" \
    "turning the cannons did not swing the camera"

press Escape 1.5        # back to the menu
screenshot "$RUN_DIR/menu-again.png"
check "$(region_difference "$RUN_DIR/menu.png" "$RUN_DIR/menu-again.png" 1024x500+0+0) < 0.05" \
    "escape did not return to the menu"
press Down
press Down
press Down
press Return 0.1        # GAME EXIT
wait_exit 5
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "whole path: ok"
