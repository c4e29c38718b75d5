#!/usr/bin/env bash
# A wave won and the shop visited: in debug mode F6 ends the wave; the results lead to the
# shop, where a weapon is bought (the coins on the panel drop) and mounted on the second
# cannon; leaving the shop leads to the next wave's announcement and into play.
source "$(dirname "$0")/lib.sh"

# The panel's coins read-out, and the icon place of the second cannon (empty at the start).
COINS=110x18+228+676
CANNON2_ICON=40x40+548+697

make_run_dir $'[debug]\n1\n'
start_game
focus_game > /dev/null
start_first_wave
press F6                                # the wave ends at once
wait_screen 10 'is_dark 1024x96+0+672 0.02' "the wave results"
press Down                              # "  GO TO SHOP!"
press Return
wait_screen 10 'is_bright 1024x672+0+0 0.08 && is_bright 1024x96+0+672 0.05' "the shop"
cp "$SHOT" "$RUN_DIR/shop.png"

press Return                            # buys the BASIC CANNON of the first cell
wait_screen 10 'check_quiet "$(region_difference "$RUN_DIR/shop.png" "$SHOT" '$COINS') > 0.05"' \
    "the coins to drop"
cp "$SHOT" "$RUN_DIR/bought.png"
for key in Down Down Down Down Right Down; do   # cell 16, the inventory, "  EQUIP CANNON 2"
    press "$key"
done
press Return
wait_screen 10 'check_quiet "$(region_difference "$RUN_DIR/bought.png" "$SHOT" '$CANNON2_ICON') > 0.10"' \
    "the weapon on the second cannon"

press Return                            # the inventory is empty: the cursor is on the exit
wait_screen 10 'is_dark 1024x768+0+0 0.05' "the next wave's announcement"
press Return
wait_screen 10 'is_bright 1024x96+0+672 0.08 && is_bright 1024x600+0+0 0.08' "the second wave"
check "$(region_difference "$RUN_DIR/shop.png" "$SHOT" $CANNON2_ICON) > 0.10" "the second cannon is not armed"
echo "wave and shop: ok"
