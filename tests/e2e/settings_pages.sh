#!/usr/bin/env bash
# The options page changes the display in place: from a 640 x 480 window, where the whole menu
# stays on the screen, to 1024 x 768, then to full screen and back, the menu drawing whole each
# time (not black), with the new settings saved in config.cfg. The screen is larger than the
# largest window, so that full screen, toggled alone, is seen: the desktop's size, the menu
# scaled to it.
E2E_SCREEN=1280x1024x24
source "$(dirname "$0")/lib.sh"

# The brightest pixel (0..1) of a region: menu text is light on the dark panel.
region_brightest() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:maxima]' info:
}

window_geometry() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# The menu picture and the rows of text on its panel, at the window's top left corner, with
# the menu's rows at (x, y): the picture is not black and the rows are written.
check_menu() {
    local what="$1" rows="$2"
    wait_screen 10 "is_bright $3 0.08" "the menu picture ($what)"
    check_quiet "$(region_brightest "$SHOT" "$rows") > 0.8" || fail "no menu rows at $rows ($what)"
    cp "$SHOT" "$RUN_DIR/$what.png"
}

make_run_dir "[screen_resolution] 0 [fullscreen] 0"
start_game
window=$(focus_game)
wait_sounds 30 1                        # the menu's music: the title card has given way
[ "$(window_geometry "$window")" = 640x480 ] || fail "the window is not 640x480"
# The menu is the layout's, scaled by 0.625: its rows where they stand at 1024x768, scaled.
check_menu small 125x60+472+337 640x480+0+0

press Down
press Right                             # OPTIONS MENU
press Down                              # SIZE
press Right
press Right                             # 1024 x 768
press Escape 1                          # leaving applies it
[ "$(window_geometry "$window")" = 1024x768 ] || fail "the window did not take 1024x768: $(window_geometry "$window")"
check_menu resized 200x96+756+540 1024x768+0+0
grep -qz $'\\[screen_resolution\\]\n2\n\\[fullscreen\\]\n0\n' "$RUN_DIR/config.cfg" ||
    fail "config.cfg does not hold the new size: $(cat "$RUN_DIR/config.cfg")"

press Down
press Right                             # OPTIONS MENU again
press Right                             # FULL SCREEN ON, the size as it was
press Escape 1
[ "$(window_geometry "$window")" = 1280x1024 ] ||
    fail "full screen does not cover the 1280x1024 screen: $(window_geometry "$window")"
# The 1024x768 screen scaled by 1.25 to the screen's width, 32 pixels of black above and below.
check_menu full 250x120+945+707 1280x960+0+32
grep -qz $'\\[fullscreen\\]\n1\n' "$RUN_DIR/config.cfg" || fail "config.cfg does not hold full screen"
[ ! -e "$RUN_DIR/config.cfg.tmp" ] || fail "the temporary file stayed behind"

press Down
press Right                             # OPTIONS MENU once more
press Left                              # FULL SCREEN OFF
press Escape 1
[ "$(window_geometry "$window")" = 1024x768 ] ||
    fail "leaving full screen did not give the 1024x768 window back: $(window_geometry "$window")"
check_menu windowed 200x96+756+540 1024x768+0+0
grep -qz $'\\[fullscreen\\]\n0\n' "$RUN_DIR/config.cfg" || fail "config.cfg does not hold the window"

exit_through_menu
echo "settings pages: ok"
