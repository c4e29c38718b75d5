#!/usr/bin/env bash
# Each kind of missing data file stops the program with exit code 1 and its own message, in
# the error box and on standard error.
source "$(dirname "$0")/lib.sh"

cases=(
    "menu.png|File 'data/menu.png' not found!"
    "objects/cursor.dat|File 'data/objects/cursor.dat' not found!"
    "stages/3/l1.map|File 'data/stages/3/l1.map' not found!"
    "stages/5/data.dat|File 'data/stages/5/data.dat' not found!"
    "font_tiny.png|Font file 'data/font_tiny.png' not found!"
    "sounds/metal_hit.ogg|File 'data/sounds/metal_hit.ogg' not found!"
)
for entry in "${cases[@]}"; do
    file="${entry%%|*}"
    message="${entry#*|}"
    make_run_dir $'[fullscreen]\n0\n'
    copy_data
    rm "$RUN_DIR/data/$file"
    start_game
    dismiss_error_box || fail "$file: no error box"
    wait_exit 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$file: exit code $EXIT_CODE"
    grep -qxF "Error: $message" "$RUN_DIR/stderr.txt" || fail "$file: stderr: $(cat "$RUN_DIR/stderr.txt")"
    rm -rf "$RUN_DIR"
done
echo "missing files: ok"
