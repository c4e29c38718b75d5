#!/usr/bin/env bash
# A whole path through the game as a player takes it, from the first start's help to the
# menu: GAME START leads through the prologue, the stage map and the wave announcement into
# play; holding Z fires, turning swings the camera; escape asks and a second escape returns to
# the menu; GAME EXIT ends the program with code 0.
source "$(dirname "$0")/lib.sh"

make_run_dir
start_game
focus_game > /dev/null
wait_menu                              # the first start's help before it, left with Escape
cp "$SHOT" "$RUN_DIR/menu.png"

press Down
press Down
press Return                           # GAME START, then the prologue
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the prologue"
press Return                           # the stage map, on its deep plum ground
wait_screen 10 '[ "$(pixel_at "$SHOT" 1015 30)" = "44,26,32" ]' "the stage map"
press Return                           # the wave announcement
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the wave announcement"
press Return                           # play, with the panel along the bottom
wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the play screen"
cp "$SHOT" "$RUN_DIR/play-start.png"
# The hull bar of a full hull, in the panel's first row.
[ "$(pixel_at "$SHOT" 100 708)" = "0,200,0" ] || fail "no hull bar on the panel: $(pixel_at "$SHOT" 100 708)"

before=$(sounds_started)
hold z 2
after=$(sounds_started)
check "$after >= $before + 2" "holding Z fired $((after - before)) sounds"

# The guns turn a fixed angle a frame, so the camera's swing is waited for, not timed.
xdotool keydown Left
wait_screen 30 'check_quiet "$(region_difference "$RUN_DIR/play-start.png" "$SHOT" 1024x560+0+40) > 0.10"' \
    "turning the cannons to swing the camera"
xdotool keyup Left

press Escape                           # asks whether to leave, over play dimmed and standing still
wait_screen 10 'check_quiet "$(pixel_at "$SHOT" 100 708 | cut -d, -f2) < 120"' "the question over dimmed play"
cp "$SHOT" "$RUN_DIR/asked.png"
settle 1
screenshot "$RUN_DIR/still.png"
check "$(region_difference "$RUN_DIR/asked.png" "$RUN_DIR/still.png" 1024x768+0+0) < 0.001" \
    "play did not stand still while asking"
press Escape                           # the second one leaves, back to the menu
wait_screen 10 'check_quiet "$(region_difference "$RUN_DIR/menu.png" "$SHOT" 700x500+0+0) < 0.05"' \
    "the menu after escape"
exit_through_menu
echo "whole path: ok"
