#!/usr/bin/env bash
# A missing system font stops the program with its message in the error box and on
# standard error, and exit code 1.
source "$(dirname "$0")/lib.sh"

make_run_dir $'[fullscreen]\n0\n'
copy_data
rm "$RUN_DIR/data/font.tga"
start_game
dismiss_error_box || fail "no error box"
wait_exit 10
[ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE"
grep -qx "Error: Font file 'data/font.tga' not found!" "$RUN_DIR/stderr.txt" || fail "stderr: $(cat "$RUN_DIR/stderr.txt")"
echo "missing font: ok"
