#!/usr/bin/env bash
# A windowed start at each of the four resolutions of config.cfg: the window takes the
# resolution's size and shows the whole game in it, scaled from the layout's 1024x768. The menu
# is its picture whole, title and all, and in play the base stands where it stands at 1024x768
# (the panel in play: scaling.sh). On a screen large enough for the biggest window.
E2E_SCREEN=1280x1024x24
source "$(dirname "$0")/lib.sh"

sizes=(640x480 800x600 1024x768 1152x864)
# The base's region of a play screen at 1024x768, at the start of the first wave.
BASE_REGION="150x110+440+515"

# The share of pixels of the window's picture in screenshot $1 (the window $2 at $3), brought
# to the layout's size and cut to the region $5 of it, that differ from the picture $4 (cut the
# same way).
differing_share() {
    local shot=$1 geometry=$2 position=$3 picture=$4 region=$5 differing
    convert "$shot" -crop "${geometry}+${position}" +repage -resize '1024x768!' -crop "$region" +repage \
        "$RUN_DIR/seen.png"
    convert "$picture" -crop "$region" +repage "$RUN_DIR/wanted.png"
    differing=$(compare -metric AE -fuzz 10% "$RUN_DIR/seen.png" "$RUN_DIR/wanted.png" null: 2>&1 || true)
    awk -v d="${differing%% *}" -v r="$region" 'BEGIN { split(r, s, "[x+]"); printf "%.4f\n", d / (s[1] * s[2]) }'
}

reference=""
for index in 2 0 1 3; do
    make_run_dir "[screen_resolution] $index [fullscreen] 0"
    start_game
    window=$(focus_game)
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: ${sizes[$index]}" || fail "resolution $index: $geometry"
    position=$(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/+\1+\2/p')
    position=${position#+}
    wait_sounds 30 1 # the menu's music: the menu is up
    settle 1
    screenshot "$RUN_DIR/menu-$index.png"
    # The whole menu picture, its title lettering included; its panel's rows and the cursor
    # differ, a picture cut off or left at the corner of a larger layout differs nearly all over.
    share=$(differing_share "$RUN_DIR/menu-$index.png" "${sizes[$index]}" "$position" "$OUTPOST_DATA/menu.png" \
        1024x768+0+0)
    check "$share < 0.08" "resolution $index: the menu is not its whole picture ($share differs)"
    share=$(differing_share "$RUN_DIR/menu-$index.png" "${sizes[$index]}" "$position" "$OUTPOST_DATA/menu.png" \
        1024x300+0+0)
    check "$share < 0.05" "resolution $index: the title is not whole ($share differs)"
    # The screens on the way to play, found where they stand in the window: the layout's
    # regions scaled by the window's width over 1024.
    IFS=x read -r width height <<<"${sizes[$index]}"
    scaled() { awk -v s="$width" -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s /= 1024
        printf "%dx%d+%d+%d\n", w * s, h * s, x * s, y * s }'; }
    press Down
    press Down
    press Return # GAME START, then the epigraph
    wait_screen 10 "is_dark $(scaled 1024 768 0 0) 0.05" "resolution $index: the epigraph"
    press Return # the stage map
    wait_screen 10 "is_dark $(scaled 1024 40 0 0) 0.2 && ! is_dark $(scaled 1024 400 0 200) 0.1" \
        "resolution $index: the stage map"
    press Return # the wave announcement
    wait_screen 10 "is_dark $(scaled 1024 768 0 0) 0.05" "resolution $index: the wave announcement"
    press Return # play
    wait_screen 10 "is_bright $(scaled 1024 96 0 672) 0.08 && is_bright $(scaled 1024 600 0 0) 0.08" \
        "resolution $index: play"
    settle 1
    screenshot "$RUN_DIR/play-$index.png"
    convert "$RUN_DIR/play-$index.png" -crop "${sizes[$index]}+${position}" +repage -resize '1024x768!' \
        "$RUN_DIR/play-$index-layout.png"
    if [ -z "$reference" ]; then
        reference="$XVFB_DIR/reference-play.png"
        cp "$RUN_DIR/play-$index-layout.png" "$reference"
    else
        share=$(differing_share "$RUN_DIR/play-$index.png" "${sizes[$index]}" "$position" "$reference" "$BASE_REGION")
        check "$share < 0.25" "resolution $index: the base is not where it stands at 1024x768 ($share differs)"
    fi
    [ -n "${KEEP_SHOTS:-}" ] && cp "$RUN_DIR"/*-"$index".png "$KEEP_SHOTS"/
    stop_game
    rm -rf "$RUN_DIR"
done
echo "resolutions: ok"
