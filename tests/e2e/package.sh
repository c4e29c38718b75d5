#!/usr/bin/env bash
# The Debian package: built by cpack, it holds the executable, the data pack, the desktop
# entry, the icons, the man page and the documents where Debian puts them, depends on the
# runtime Allegro, Vorbis and libpng packages, and, unpacked into a folder (never installed
# on this machine), starts from there with no XDG variables set: config.cfg goes to
# ~/.config/melange-outpost/ and nothing else is written.
source "$(dirname "$0")/install_lib.sh"

(cd "$OUTPOST_BUILD_DIR" && cpack -G DEB -B "$RUN_DIR/package") > "$RUN_DIR/cpack.txt" 2>&1 ||
    fail "cpack: $(tail -n 5 "$RUN_DIR/cpack.txt")"
debs=("$RUN_DIR"/package/melange-outpost_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package: $(ls "$RUN_DIR/package")"
deb="${debs[0]}"

listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
for entry in "-rwxr-xr-x ./usr/games/melange-outpost" \
    "-rw-r--r-- ./usr/share/games/melange-outpost/melange-outpost.pack" \
    "-rw-r--r-- ./usr/share/games/melange-outpost/icon.png" \
    "-rw-r--r-- ./usr/share/games/melange-outpost/stages/11/data.dat" \
    "-rw-r--r-- ./usr/share/games/melange-outpost/musics/menu.ogg" \
    "-rw-r--r-- ./usr/share/applications/melange-outpost.desktop" \
    "-rw-r--r-- ./usr/share/man/man6/melange-outpost.6.gz" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/copyright" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/changelog.gz" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/README.md"; do
    grep -qxF -- "$entry" <<< "$listing" || fail "not in the package: $entry"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF -- "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/melange-outpost.png" <<< "$listing" ||
        fail "no ${size}x${size} icon in the package"
done
# Everything lies below /usr, and the build's own files stay out.
outside=$(awk '{ print $2 }' <<< "$listing" | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "outside /usr: $outside"
! grep -q -e '\.stamp$' -e 'config\.cfg' <<< "$listing" || fail "build files in the package"

depends=$(dpkg-deb -f "$deb" Depends)
for package in liballegro5.2 liballegro-acodec5.2 liballegro-image5.2 liballegro-dialog5.2 libvorbisfile3 libpng16-16; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "no dependency on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section: $(dpkg-deb -f "$deb" Section)"

ROOT="$RUN_DIR/root"
dpkg -x "$deb" "$ROOT"
desktop-file-validate "$ROOT/usr/share/applications/melange-outpost.desktop" ||
    fail "the desktop entry does not validate"
grep -qx 'Categories=Game;ArcadeGame;' "$ROOT/usr/share/applications/melange-outpost.desktop" ||
    fail "desktop entry categories"
grep -qx 'Exec=melange-outpost' "$ROOT/usr/share/applications/melange-outpost.desktop" ||
    fail "desktop entry command"
file "$ROOT/usr/games/melange-outpost" | grep -q 'stripped' && ! file "$ROOT/usr/games/melange-outpost" | grep -q 'not stripped' ||
    fail "the packaged executable is not stripped: $(file "$ROOT/usr/games/melange-outpost")"

before=$(snapshot "$ROOT" "$WORK" "$FAKE_HOME")
start_installed "$ROOT/usr/games/melange-outpost"
check_window "$(focus_game)"
menu_and_exit
after=$(snapshot "$ROOT" "$WORK" "$FAKE_HOME")
written=$(written_between "$before" "$after")
# Only the XDG folders (~/.config, ~/.local/share) changed; libraries keep folders of their own
# there (the sound server's client, for one), the game's own holds config.cfg alone.
outside=$(grep -v -e "^$FAKE_HOME\$" -e "^$FAKE_HOME/\.config\(/\|\$\)" -e "^$FAKE_HOME/\.local\(/share\)\?\$" \
    -e "^$FAKE_HOME/\.local/share/" <<< "$written" || true)
[ -z "$outside" ] || fail "written outside the XDG folders: $outside"
own=$(cd "$FAKE_HOME/.config/melange-outpost" 2>/dev/null && find . -type f)
[ "$own" = "./config.cfg" ] || fail "the settings folder holds: $own"
echo "package: ok"
