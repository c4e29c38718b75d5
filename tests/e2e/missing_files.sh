#!/usr/bin/env bash
# Each kind of missing or damaged data file stops the program with exit code 1 and its own
# message, in the error box and on standard error.
source "$(dirname "$0")/lib.sh"

# What is done to the file (removed, emptied, cut to its first bytes), then the message.
cases=(
    "menu.png|remove|File 'data/menu.png' not found!"
    "objects/cursor.dat|remove|File 'data/objects/cursor.dat' not found!"
    "stages/3/l1.map|remove|File 'data/stages/3/l1.map' not found!"
    "stages/5/data.dat|remove|File 'data/stages/5/data.dat' not found!"
    "font_tiny.png|remove|Font file 'data/font_tiny.png' not found!"
    "sounds/metal_hit.ogg|remove|File 'data/sounds/metal_hit.ogg' not found!"
    "menu.png|cut 20000|File 'data/menu.png' has bad data!"
    "font_tiny.png|cut 2000|Font file 'data/font_tiny.png' has bad data!"
    "musics/menu.ogg|cut 0|File 'data/musics/menu.ogg' has bad data (the file is empty)!"
    "musics/play.ogg|cut 4500|File 'data/musics/play.ogg' has bad data (page 3 is cut short)!"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file action message <<<"$entry"
    make_run_dir $'[fullscreen]\n0\n'
    copy_data
    if [ "$action" = remove ]; then
        rm "$RUN_DIR/data/$file"
    else
        # A cut copy in the file's place: the data folder's files are links to the pack's own.
        head -c "${action#cut }" "$RUN_DIR/data/$file" > "$RUN_DIR/cut"
        mv "$RUN_DIR/cut" "$RUN_DIR/data/$file"
    fi
    start_game
    dismiss_error_box || fail "$file, $action: no error box"
    wait_exit 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$file, $action: exit code $EXIT_CODE"
    grep -qxF "Error: $message" "$RUN_DIR/stderr.txt" || fail "$file, $action: stderr: $(cat "$RUN_DIR/stderr.txt")"
    rm -rf "$RUN_DIR"
done
echo "missing files: ok"
