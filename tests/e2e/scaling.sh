#!/usr/bin/env bash
# Any window size: at each of the four resolutions the game's logical screen is shown whole and
# centred, scaled to keep its aspect with black bars, in a window resized to 1280x1024 and to
# 800x600, on the menu and in play (the panel along the bottom), on a screen large enough for
# the biggest window.
E2E_SCREEN=1280x1024x24
source "$(dirname "$0")/lib.sh"

widths=(640 800 1024 1152)
heights=(480 600 768 864)
# The resolutions to check, by their config.cfg index: those given, or all four.
if [ $# -gt 0 ]; then indices=("$@"); else indices=(0 1 2 3); fi

# Resizes the game's window to $1 x $2, takes a screenshot as $3 and checks that the logical
# screen of $4 x $5 fills the largest centred rectangle of its aspect, black around it; $6 is
# the least brightness of the picture's bottom strip: the panel in play (-1 on the menu, whose
# picture is laid out for 1024x768 and leaves the foot of a larger screen black).
check_window() {
    local width=$1 height=$2 shot=$3 logical_w=$4 logical_h=$5 bottom=$6 geometry
    xdotool windowsize "$window" "$width" "$height"
    sleep 1
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: ${width}x${height}" || fail "$shot: the window is not ${width}x${height}: $geometry"
    import -window root "$RUN_DIR/$shot"
    read -r vx vy vw vh < <(awk -v W="$width" -v H="$height" -v w="$logical_w" -v h="$logical_h" 'BEGIN {
        s = W / w < H / h ? W / w : H / h; vw = int(w * s + 0.5); vh = int(h * s + 0.5)
        printf "%d %d %d %d\n", int((W - vw) / 2), int((H - vh) / 2), vw, vh }')
    if [ "$vy" -gt 0 ]; then
        check "$(region_brightness "$RUN_DIR/$shot" "${width}x${vy}+0+0") < 0.005" "$shot: the bar above is not black"
        check "$(region_brightness "$RUN_DIR/$shot" "${width}x${vy}+0+$((vy + vh))") < 0.005" "$shot: the bar below is not black"
    fi
    if [ "$vx" -gt 0 ]; then
        check "$(region_brightness "$RUN_DIR/$shot" "${vx}x${height}+0+0") < 0.005" "$shot: the bar on the left is not black"
        check "$(region_brightness "$RUN_DIR/$shot" "${vx}x${height}+$((vx + vw))+0") < 0.005" "$shot: the bar on the right is not black"
    fi
    # The picture reaches the rectangle's top and bottom rows: nothing is cut off or left small.
    check "$(region_brightness "$RUN_DIR/$shot" "${vw}x4+${vx}+${vy}") > 0.02" "$shot: the picture does not reach its top"
    check "$(region_brightness "$RUN_DIR/$shot" "${vw}x4+${vx}+$((vy + vh - 4))") > $bottom" \
        "$shot: the picture does not reach its bottom"
}

for index in "${indices[@]}"; do
    w=${widths[$index]}
    h=${heights[$index]}
    make_run_dir "[screen_resolution] $index [fullscreen] 0"
    start_game
    window=$(focus_game)
    wait_sounds 60 1                   # the menu's music: the menu is up
    settle 1
    check_window 1280 1024 "menu-$w-1280x1024.png" "$w" "$h" -1
    check_window 800 600 "menu-$w-800x600.png" "$w" "$h" -1
    press Down
    press Down
    press Return                       # GAME START, then the prologue
    settle 3
    press Return                       # the stage map
    settle 3
    press Return                       # the wave announcement, which leads into play by itself
    settle 3
    # Every resolution is 4:3: in the 800x600 window the picture fills it. Play is laid out for
    # 1024x768: ground or the panel at the foot of a screen up to that height, and below the
    # panel (672 to 768) black on a taller one.
    if [ "$h" -le 768 ]; then foot=0.05; panel_top=570; else foot=-1; panel_top=$((672 * 600 / h)); fi
    wait_screen 20 "is_bright 800x30+0+$panel_top 0.05 && is_bright 800x600+0+0 0.08" "play"
    settle 1
    check_window 800 600 "play-$w-800x600.png" "$w" "$h" "$foot"
    check_window 1280 1024 "play-$w-1280x1024.png" "$w" "$h" "$foot"
    [ -n "${KEEP_SHOTS:-}" ] && cp "$RUN_DIR"/*-"$w"-*.png "$KEEP_SHOTS"/
    stop_game
    rm -rf "$RUN_DIR"
    RUN_DIR=""
done
echo "scaling: ok"
