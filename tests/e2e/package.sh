#!/usr/bin/env bash
# The Debian packages: cpack builds melange-outpost (the executable, the desktop entry, the
# AppStream metainfo, the icons, the man page and the documents where Debian puts them) and
# melange-outpost-data (the data pack, for every architecture), the program depending on the
# data of its very version; lintian finds nothing in either, and a second build of the same tree
# gives the same bytes. Unpacked into a folder (never installed on this machine), the game starts
# as the menu entry starts it, with nothing on standard output, from a folder holding a stray
# data/ that it leaves alone, with no XDG variables set: config.cfg goes to
# ~/.config/melange-outpost/ and nothing else is written.
source "$(dirname "$0")/install_lib.sh"

APP_ID=org.melange_outpost.melange_outpost
(cd "$OUTPOST_BUILD_DIR" && cpack -G DEB -B "$RUN_DIR/package") > "$RUN_DIR/cpack.txt" 2>&1 ||
    fail "cpack: $(tail -n 5 "$RUN_DIR/cpack.txt")"
version=$("$OUTPOST_BUILD_DIR/game/outpost" --version | cut -d' ' -f2)
deb="$RUN_DIR/package/melange-outpost_${version}_amd64.deb"
data_deb="$RUN_DIR/package/melange-outpost-data_${version}_all.deb"
[ "$(cd "$RUN_DIR/package" && ls ./*.deb | sort)" = "$(printf './%s\n' "${data_deb##*/}" "${deb##*/}")" ] ||
    fail "packages: $(ls "$RUN_DIR/package")"

# Each file in its package, and nowhere else.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
data_listing=$(dpkg-deb -c "$data_deb" | awk '{ print $1, $6 }')
for entry in "-rwxr-xr-x ./usr/games/melange-outpost" \
    "-rw-r--r-- ./usr/share/applications/$APP_ID.desktop" \
    "-rw-r--r-- ./usr/share/metainfo/$APP_ID.metainfo.xml" \
    "-rw-r--r-- ./usr/share/man/man6/melange-outpost.6.gz" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/copyright" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/changelog.gz" \
    "-rw-r--r-- ./usr/share/doc/melange-outpost/README.md.gz" \
    "+./usr/share/games/melange-outpost/melange-outpost.pack" \
    "+./usr/share/games/melange-outpost/icon.png" \
    "+./usr/share/games/melange-outpost/stages/11/data.dat" \
    "+./usr/share/games/melange-outpost/musics/menu.ogg" \
    "+./usr/share/games/melange-outpost/demos/normal_four_waves.run" \
    "+./usr/share/games/melange-outpost/demos/easy_four_waves.run" \
    "+./usr/share/doc/melange-outpost-data/copyright" \
    "+./usr/share/doc/melange-outpost-data/changelog.gz" \
    "+./usr/share/doc/melange-outpost-data/screenshots/menu.png"; do
    if [ "${entry:0:1}" = + ]; then
        grep -qxF -- "-rw-r--r-- ${entry:1}" <<< "$data_listing" || fail "not in the data package: ${entry:1}"
    else
        grep -qxF -- "$entry" <<< "$listing" || fail "not in the package: $entry"
    fi
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF -- "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/melange-outpost.png" <<< "$listing" ||
        fail "no ${size}x${size} icon in the package"
done
! grep -q '/usr/share/games/' <<< "$listing" || fail "data in the program's package"
! grep -q -e '/usr/games/' -e '/usr/share/applications/' <<< "$data_listing" || fail "the program in the data package"
# Everything lies below /usr, and the build's own files stay out; the licence is in the
# copyright file alone.
outside=$(awk '{ print $2 }' <<< "$listing$data_listing" | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "outside /usr: $outside"
! grep -q -e '\.stamp$' -e 'config\.cfg' -e 'LICENSE' <<< "$listing$data_listing" || fail "build files or a second licence in a package"

depends=$(dpkg-deb -f "$deb" Depends)
for package in liballegro5.2 liballegro-acodec5.2 liballegro-image5.2 liballegro-dialog5.2; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "no dependency on $package: $depends"
done
[[ ", $depends," == *", melange-outpost-data (= $version),"* ]] || fail "no dependency on the data of this version: $depends"
# Each package named once: what the libraries need comes with them.
repeated=$(tr ',' '\n' <<< "$depends" | awk '{ print $1 }' | sort | uniq -d)
[ -z "$repeated" ] || fail "dependencies named twice: $repeated"
[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "data architecture: $(dpkg-deb -f "$data_deb" Architecture)"
[ -z "$(dpkg-deb -f "$data_deb" Depends)" ] || fail "the data depends on: $(dpkg-deb -f "$data_deb" Depends)"
for package in "$deb" "$data_deb"; do
    [ "$(dpkg-deb -f "$package" Section)" = games ] || fail "section of ${package##*/}: $(dpkg-deb -f "$package" Section)"
done
if command -v lintian > /dev/null; then
    # Every tag, down to the informational and pedantic ones.
    tags=$(lintian --info --display-experimental --pedantic "$deb" "$data_deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$tags" ] || fail "lintian: $tags"
fi

# Built again from the same tree: the same bytes.
(cd "$OUTPOST_BUILD_DIR" && cpack -G DEB -B "$RUN_DIR/again") > "$RUN_DIR/cpack-again.txt" 2>&1 ||
    fail "cpack again: $(tail -n 5 "$RUN_DIR/cpack-again.txt")"
for package in "$deb" "$data_deb"; do
    cmp -s "$package" "$RUN_DIR/again/${package##*/}" || fail "${package##*/} differs from the second build"
done

ROOT="$RUN_DIR/root"
dpkg -x "$deb" "$ROOT"
dpkg -x "$data_deb" "$ROOT"
entry="$ROOT/usr/share/applications/$APP_ID.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "desktop entry categories"
grep -qx 'Exec=melange-outpost --quiet' "$entry" || fail "desktop entry command: $(grep '^Exec=' "$entry")"
metainfo="$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry"
grep -qF "<release version=\"$version\" " "$metainfo" || fail "the metainfo has no release $version"
if command -v appstreamcli > /dev/null; then
    # No error, warning, note or pedantic hint; the screenshots' addresses are not fetched.
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
    ! grep -q '^[EWIP]: ' <<< "$report" || fail "appstreamcli: $report"
fi
if command -v mandoc > /dev/null; then
    lint=$(zcat "$ROOT/usr/share/man/man6/melange-outpost.6.gz" | mandoc -Tlint -W all 2>&1) || fail "mandoc: $lint"
fi
file "$ROOT/usr/games/melange-outpost" | grep -q 'stripped' && ! file "$ROOT/usr/games/melange-outpost" | grep -q 'not stripped' ||
    fail "the packaged executable is not stripped: $(file "$ROOT/usr/games/melange-outpost")"
! readelf -S "$ROOT/usr/games/melange-outpost" | grep -q '\.comment' || fail "the packaged executable keeps .comment"
# The sanitized build keeps its own flags; every other optimised build is hardened.
if ! grep -q '^OUTPOST_SANITIZE:BOOL=ON$' "$OUTPOST_BUILD_DIR/CMakeCache.txt"; then
    readelf -d "$ROOT/usr/games/melange-outpost" | grep -q 'FLAGS.*BIND_NOW' || fail "the packaged executable is not bound at start"
fi
[ "$("$ROOT/usr/games/melange-outpost" --version)" = "melange-outpost $version" ] ||
    fail "--version: $("$ROOT/usr/games/melange-outpost" --version 2>&1)"

# Started as the menu entry starts it, from a folder holding a data/ that is not the game's: the
# installed pack is played, and nothing is written beside the stray folder.
mkdir -p "$WORK/data"
touch "$WORK/data/melange-outpost.pack"
read -r -a command <<< "$(sed -n 's/^Exec=//p' "$entry")"
before=$(snapshot "$ROOT" "$WORK" "$FAKE_HOME")
start_installed "$ROOT/usr/games/${command[0]}" -- "${command[@]:1}"
check_window "$(focus_game)"
menu_and_exit quiet
after=$(snapshot "$ROOT" "$WORK" "$FAKE_HOME")
[ ! -s "$RUN_DIR/stdout.txt" ] || fail "written to standard output: $(head -c 300 "$RUN_DIR/stdout.txt")"
written=$(written_between "$before" "$after")
# Only the XDG folders (~/.config, ~/.local/share) changed; libraries keep folders of their own
# there (the sound server's client, for one), the game's own holds config.cfg alone.
outside=$(grep -v -e "^$FAKE_HOME\$" -e "^$FAKE_HOME/\.config\(/\|\$\)" -e "^$FAKE_HOME/\.local\(/share\)\?\$" \
    -e "^$FAKE_HOME/\.local/share/" <<< "$written" || true)
[ -z "$outside" ] || fail "written outside the XDG folders: $outside"
own=$(cd "$FAKE_HOME/.config/melange-outpost" 2>/dev/null && find . -type f)
[ "$own" = "./config.cfg" ] || fail "the settings folder holds: $own"
echo "package: ok"
