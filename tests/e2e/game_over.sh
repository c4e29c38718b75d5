#!/usr/bin/env bash
# Game over: in a first wave of every craft the pools hold, the base is left unprotected
# until its hull is gone; after its death countdown the game-over screen shows, and a
# confirm returns to the menu.
source "$(dirname "$0")/lib.sh"

make_run_dir $'[fullscreen]\n1\n'      # played here before: no first start's help
copy_data
stage="$RUN_DIR/data/stages/0/data.dat"
rm "$stage"
{
    echo "4 10 2 LAST STAND"
    for kind in "hunters 25" "armadillos 20" "bandits 15" "cruisers 5"; do
        set -- $kind
        printf '%s %s 0' "$1" "$2"
        for _ in $(seq 2 10); do printf ' 1 0'; done
        echo
    done
} > "$stage"
start_game
focus_game > /dev/null
start_first_wave
cp "$SHOT" "$RUN_DIR/play.png"
# The hull is gone when the panel leaves the screen: the game-over screen is black.
wait_screen 400 'is_dark 1024x96+0+672 0.02' "the base's destruction"
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the game-over screen"
press Return
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu after game over"
echo "game over: ok"
