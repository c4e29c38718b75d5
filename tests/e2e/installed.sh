#!/usr/bin/env bash
# The game installed into a prefix of its own: the Debian layout of games, started from
# another folder it finds its data and reaches the menu, writes config.cfg into the XDG
# settings folder only, and leaves the prefix as it was. Alone without its data it names every
# place it looked and writes nothing.
source "$(dirname "$0")/install_lib.sh"

PREFIX="$RUN_DIR/prefix"
cmake --install "$OUTPOST_BUILD_DIR" --prefix "$PREFIX" > "$RUN_DIR/install.txt" || fail "install: $(cat "$RUN_DIR/install.txt")"
for file in games/melange-outpost share/games/melange-outpost/melange-outpost.pack \
    share/games/melange-outpost/stages/11/data.dat \
    share/applications/org.melange_outpost.melange_outpost.desktop \
    share/metainfo/org.melange_outpost.melange_outpost.metainfo.xml \
    share/icons/hicolor/48x48/apps/melange-outpost.png share/man/man6/melange-outpost.6.gz \
    share/doc/melange-outpost/README.md.gz share/doc/melange-outpost/copyright; do
    [ -f "$PREFIX/$file" ] || fail "not installed: $file"
done
[ ! -e "$PREFIX/share/games/melange-outpost/.stamp" ] || fail "the build's stamp file was installed"
zcat "$PREFIX/share/man/man6/melange-outpost.6.gz" | grep -q '^\.TH MELANGE-OUTPOST 6' || fail "man page"

# Settings and scores folders given by XDG: config.cfg appears there and nowhere else.
XDG="$RUN_DIR/xdg"
before=$(snapshot "$PREFIX" "$WORK" "$FAKE_HOME")
start_installed "$PREFIX/games/melange-outpost" XDG_CONFIG_HOME="$XDG/config" XDG_DATA_HOME="$XDG/data"
check_window "$(focus_game)"
menu_and_exit
after=$(snapshot "$PREFIX" "$WORK" "$FAKE_HOME")
[ "$before" = "$after" ] || fail "written outside the XDG folders: $(written_between "$before" "$after")"
[ -f "$XDG/config/melange-outpost/config.cfg" ] || fail "no config.cfg in the XDG settings folder"
grep -q '^\[screen_resolution\]$' "$XDG/config/melange-outpost/config.cfg" || fail "config.cfg: $(cat "$XDG/config/melange-outpost/config.cfg")"
[ "$(stat -c %a "$XDG/config/melange-outpost")" = 700 ] || fail "the settings folder is not private"
own=$(cd "$XDG/config/melange-outpost" && find . -type f)
[ "$own" = "./config.cfg" ] || fail "the settings folder holds: $own"

# The executable without its data: every place tried is named, nothing is written.
mkdir -p "$RUN_DIR/lone/games"
cp "$PREFIX/games/melange-outpost" "$RUN_DIR/lone/games/"
before=$(snapshot "$RUN_DIR/lone" "$WORK" "$FAKE_HOME")
start_installed "$RUN_DIR/lone/games/melange-outpost"
dismiss_error_box || fail "no error box"
wait_exit 10
[ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE without data"
message=$(cat "$RUN_DIR/stderr.txt")
for place in "'data/'" "'$RUN_DIR/lone/games/data/'" "'$RUN_DIR/lone/share/games/melange-outpost/'"; do
    [[ "$message" == *"$place"* ]] || fail "the message does not name $place: $message"
done
after=$(snapshot "$RUN_DIR/lone" "$WORK" "$FAKE_HOME")
[ "$before" = "$after" ] || fail "written without data: $(written_between "$before" "$after")"
echo "installed: ok"
