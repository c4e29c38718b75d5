#!/usr/bin/env bash
# The idle menu's demo in the real program: the main menu left alone shows the high-score table,
# and at its next idle turn a demo, its line over the stage map and then over play, with the
# sounds of its shots; a key returns to the menu at once, and GAME EXIT then ends the game. The
# player's own settings (another level and campaign, a rebound key) do not change what the demo
# plays, and nothing the player keeps is written: config.cfg and highscores.txt keep their bytes,
# and no run is saved.
source "$(dirname "$0")/lib.sh"

settings=$'[fullscreen]\n0\n[difficulty]\n2\n[campaign]\n1\n[key_fire1]\n1\n'
make_run_dir "$settings"
scores=$'1500 2 5 1 2027-01-04 ANNA\n'
printf '%s' "$scores" > "$RUN_DIR/highscores.txt"
start_game
focus_game > /dev/null
wait_menu
screenshot "$RUN_DIR/menu.png"
wait_screen 30 'is_dark 1024x600+0+0 0.05' "the high-score table at the first idle turn"
wait_screen 15 'is_bright 1024x600+0+0 0.08' "the menu after the table's time"
# The map's plum ground at its top right; the demo's line lit at the top in the middle.
wait_screen 30 '[ "$(pixel_at "$SHOT" 1015 30)" = "44,26,32" ]' "the demo's stage map at the next idle turn"
check "$(region_brightness "$SHOT" 216x24+404+12) > 0.2" "no demo line over the stage map: $(region_brightness "$SHOT" 216x24+404+12)"
wait_screen 10 'is_dark 1024x600+0+100 0.05' "the demo's wave announcement"
wait_screen 20 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the demo's play"
sounds_before=$(sounds_started)
settle 3
screenshot "$RUN_DIR/demo.png"
check "$(region_brightness "$RUN_DIR/demo.png" 216x24+404+12) > 0.2" "no demo line over play"
# The first gun fires all the time: several shots a second are heard.
check "$(sounds_started) > $sounds_before + 5" "the demo's play was not heard ($sounds_before sounds, then $(sounds_started))"
press b
screenshot "$RUN_DIR/after.png"
difference=$(region_difference "$RUN_DIR/menu.png" "$RUN_DIR/after.png" 1024x768+0+0)
check "$difference < 0.02" "the menu is not back after a key: $difference of the screen differs"
exit_through_menu
printf '%s' "$settings" | cmp -s - "$RUN_DIR/config.cfg" || fail "the demo wrote config.cfg"
printf '%s' "$scores" | cmp -s - "$RUN_DIR/highscores.txt" || fail "the demo wrote highscores.txt"
[ ! -e "$RUN_DIR/run.sav" ] || fail "the demo saved a run"
! grep -q "Demo" "$RUN_DIR/stderr.txt" || fail "a demo was left out: $(grep Demo "$RUN_DIR/stderr.txt")"
echo "demo: ok"
