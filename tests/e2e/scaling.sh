#!/usr/bin/env bash
# Any window size: at each of the four resolutions the game's logical screen, the layout's
# 1024x768, is shown whole and centred, scaled to keep its aspect with black bars, in a window
# resized to 1280x1024 and to 800x600, on the menu and in play, on a screen large enough for the
# biggest window. In play the panel stands whole along the bottom.
E2E_SCREEN=1280x1024x24
source "$(dirname "$0")/lib.sh"

# The resolutions to check, by their config.cfg index: those given, or all four.
if [ $# -gt 0 ]; then indices=("$@"); else indices=(0 1 2 3); fi

# The panel's picture, and the share of its pixels that may differ from the panel as drawn (its
# texts and bars): one drawn out of its place or cut off differs in well over half.
PANEL_PICTURE="$OUTPOST_DATA/osd.png"
PANEL_WIDTH=1024
PANEL_HEIGHT=96
PANEL_DIFFERENT=0.40

# Resizes the game's window to $1 x $2, takes a screenshot as $3 and checks that the logical
# screen of $4 x $5 fills the largest centred rectangle of its aspect, black around it. The
# picture's top and bottom rows are checked for content: $6 is the first row of the logical
# screen that shows the picture and $7 the least brightness of its bottom strip (-1 where it may
# be black).
check_window() {
    local width=$1 height=$2 shot=$3 logical_w=$4 logical_h=$5 first_row=$6 bottom=$7 geometry
    xdotool windowsize "$window" "$width" "$height"
    sleep 1
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: ${width}x${height}" || fail "$shot: the window is not ${width}x${height}: $geometry"
    read -r vx vy vw vh < <(awk -v W="$width" -v H="$height" -v w="$logical_w" -v h="$logical_h" 'BEGIN {
        s = W / w < H / h ? W / w : H / h; vw = int(w * s + 0.5); vh = int(h * s + 0.5)
        printf "%d %d %d %d\n", int((W - vw) / 2), int((H - vh) / 2), vw, vh }')
    local top=$((vy + first_row * vh / logical_h))
    # A resized window shows black until the game's next frame: on a busy machine that may take
    # a while, so the picture is awaited at its top before it is judged.
    wait_screen 30 "is_bright ${vw}x4+${vx}+${top} 0.02" "$shot: a frame at the new size"
    import -window root "$RUN_DIR/$shot"
    if [ "$vy" -gt 0 ]; then
        check "$(region_brightness "$RUN_DIR/$shot" "${width}x${vy}+0+0") < 0.005" "$shot: the bar above is not black"
        check "$(region_brightness "$RUN_DIR/$shot" "${width}x${vy}+0+$((vy + vh))") < 0.005" "$shot: the bar below is not black"
    fi
    if [ "$vx" -gt 0 ]; then
        check "$(region_brightness "$RUN_DIR/$shot" "${vx}x${height}+0+0") < 0.005" "$shot: the bar on the left is not black"
        check "$(region_brightness "$RUN_DIR/$shot" "${vx}x${height}+$((vx + vw))+0") < 0.005" "$shot: the bar on the right is not black"
    fi
    # The picture reaches the rectangle's top and bottom rows: nothing is cut off or left small.
    check "$(region_brightness "$RUN_DIR/$shot" "${vw}x4+${vx}+${top}") > 0.02" "$shot: the picture does not reach its top"
    check "$(region_brightness "$RUN_DIR/$shot" "${vw}x4+${vx}+$((vy + vh - 4))") > $bottom" \
        "$shot: the picture does not reach its bottom"
}

# In the screenshot $1 of a $2 x $3 window showing a logical screen of $4 x $5: the panel, cut out
# where it must stand and brought back to its own size, is its picture with the texts and bars.
check_panel() {
    local shot=$1 width=$2 height=$3 logical_w=$4 logical_h=$5 region differing
    region=$(awk -v W="$width" -v H="$height" -v w="$logical_w" -v h="$logical_h" -v pw=$PANEL_WIDTH \
        -v ph=$PANEL_HEIGHT 'BEGIN {
        s = W / w < H / h ? W / w : H / h; vx = int((W - int(w * s + 0.5)) / 2); vy = int((H - int(h * s + 0.5)) / 2)
        p = w / pw < 1 ? w / pw : 1
        printf "%dx%d+%d+%d\n", int(pw * p * s + 0.5), int(ph * p * s + 0.5), vx + int((w - pw * p) / 2 * s + 0.5),
            vy + int((h - ph * p) * s + 0.5) }')
    convert "$RUN_DIR/$shot" -crop "$region" +repage -resize "${PANEL_WIDTH}x${PANEL_HEIGHT}!" "$RUN_DIR/panel.png"
    differing=$(compare -metric AE -fuzz 8% "$RUN_DIR/panel.png" "$PANEL_PICTURE" null: 2>&1 || true)
    check "${differing%% *} / ($PANEL_WIDTH * $PANEL_HEIGHT) < $PANEL_DIFFERENT" \
        "$shot: the panel is not whole at $region (${differing%% *} of its pixels differ)"
}

# The logical screen, whatever the resolution.
w=1024
h=768
for index in "${indices[@]}"; do
    make_run_dir "[screen_resolution] $index [fullscreen] 0"
    start_game
    window=$(focus_game)
    wait_sounds 60 1                   # the menu's music: the menu is up
    settle 1
    check_window 1280 1024 "menu-$index-1280x1024.png" "$w" "$h" 0 -1
    check_window 800 600 "menu-$index-800x600.png" "$w" "$h" 0 -1
    press Down
    press Down
    press Return                       # GAME START, then the prologue
    settle 3
    press Return                       # the stage map
    settle 3
    press Return                       # the wave announcement, which leads into play by itself
    settle 3
    # Every resolution is 4:3: in the 800x600 window the picture fills it, the panel at its foot.
    wait_screen 20 "is_bright 800x30+0+570 0.05 && is_bright 800x600+0+0 0.08" "play"
    settle 1
    check_window 800 600 "play-$index-800x600.png" "$w" "$h" 0 0.05
    check_panel "play-$index-800x600.png" 800 600 "$w" "$h"
    check_window 1280 1024 "play-$index-1280x1024.png" "$w" "$h" 0 0.05
    check_panel "play-$index-1280x1024.png" 1280 1024 "$w" "$h"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$RUN_DIR"/*-"$index"-*.png "$KEEP_SHOTS"/
    stop_game
    rm -rf "$RUN_DIR"
    RUN_DIR=""
done
echo "scaling: ok"
