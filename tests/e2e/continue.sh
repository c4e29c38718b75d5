#!/usr/bin/env bash
# A run continued in the real program: a wave won saves the run; the game left and started
# again offers CONTINUE GAME on top, which goes on at the next wave, and the next wave won
# saves the run on. A damaged save is then set aside at the start, and the menu is as ever.
source "$(dirname "$0")/lib.sh"

# Waits for run.sav to hold the next wave $1 (counted from 1).
wait_saved_wave() {
    for _ in $(seq 1 100); do
        grep -qx "wave $1" "$RUN_DIR/run.sav" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "run.sav does not hold wave $1: $(cat "$RUN_DIR/run.sav" 2>&1)"
}

make_run_dir $'[debug]\n1\n'
start_game
focus_game > /dev/null
start_first_wave
press F6                                # the wave ends at once
wait_screen 10 'is_dark 1024x96+0+672 0.02' "the wave results"
press Return                            # on to the next wave: saved
wait_saved_wave 2
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the next wave's announcement"
press Return
wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the second wave"
press Escape
press Escape                            # the run left for the menu
wait_screen 10 'is_bright 1024x600+0+0 0.08' "the menu after escape"
for _ in 1 2 3 4 5; do                  # GAME EXIT is a row lower under CONTINUE GAME
    press Down
done
press Return
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after GAME EXIT"
wait_saved_wave 2

start_game
focus_game > /dev/null
wait_menu
press Return                            # CONTINUE GAME, under the cursor
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the second wave's announcement"
press Return
wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the second wave, continued"
press F6
wait_screen 10 'is_dark 1024x96+0+672 0.02' "the second wave's results"
press Return
wait_saved_wave 3
stop_game
! grep -q "Saved run" "$RUN_DIR/stderr.txt" || fail "the save complained: $(grep "Saved run" "$RUN_DIR/stderr.txt")"

printf 'outpost-save 1\ncampaign 0\nwave 3\n' > "$RUN_DIR/run.sav"
start_game
focus_game > /dev/null
wait_menu
grep -q "set aside as '.*run.sav.bad'" "$RUN_DIR/stderr.txt" || fail "no word of the damaged save: $(cat "$RUN_DIR/stderr.txt")"
[ -f "$RUN_DIR/run.sav.bad" ] && [ ! -e "$RUN_DIR/run.sav" ] || fail "the damaged save was not set aside"
exit_through_menu                       # five rows again: GAME EXIT four below the first
echo "continue: ok"
