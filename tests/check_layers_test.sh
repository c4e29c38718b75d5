#!/usr/bin/env bash
# The layer check against small trees of one file each: every case writes one include on line 2
# of one file and says whether the check must pass it or name that file and line. A file under
# makedata/ is the generator's, whose tree also holds the folders audio/ and image/.
checker="$(dirname "$0")/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cases=(
    # name | file under src | line 2 | pass or fail
    "the base sees no enemy|player/Player.cpp|#include \"enemies/Hunter.h\"|fail"
    "an enemy sees the base|enemies/Enemy.cpp|#include \"player/Player.h\"|pass"
    "the engine sees no game header|engine/QV_Sprite.cpp|#include \"combat/Object.h\"|fail"
    "the engine sees its own headers by name|engine/QV_Sprite.cpp|#include \"QV_Util.h\"|pass"
    "a neighbour by bare name|combat/Cannon.cpp|#include \"Bullet.h\"|pass"
    "the stage sees no combat|world/Stage.cpp|#include \"combat/Bullet.h\"|fail"
    "combat sees no base|combat/Object.cpp|#   include \"player/Player.h\"|fail"
    "the game sees every layer|game/Play.cpp|#include \"enemies/Hunter.h\"|pass"
    "the contract is open to the game|game/Shop.cpp|#include \"pack/Catalogue.h\"|pass"
    "the contract is closed to the engine|engine/QV_Sheet.cpp|#include \"pack/Catalogue.h\"|fail"
    "the contract holds no Allegro|pack/Catalogue.h|#include <allegro5/allegro.h>|fail"
    "the contract holds no engine header|pack/Catalogue.h|#include \"QV_Util.h\"|fail"
    "the contract may use the standard library|pack/Catalogue.h|#include <array>|pass"
    "the program sees the game|main.cpp|#include \"game/Game.h\"|pass"
    "the program sees no enemy|main.cpp|#include \"enemies/Hunter.h\"|fail"
    "a folder missing from the table|effects/Spark.cpp|#include \"QV_Util.h\"|fail"
    "an include in a comment is no include|player/Player.cpp|// #include \"enemies/Hunter.h\"|pass"
    "the generator sees the contract|makedata/image/IconSheet.cpp|#include \"pack/Catalogue.h\"|pass"
    "the generator sees its own folders|makedata/audio/Synth.cpp|#include \"image/Painter.h\"|pass"
    "the generator sees no game header|makedata/image/BaseSheets.cpp|#include \"player/Player.h\"|fail"
    "the generator sees no engine header|makedata/main.cpp|#include \"QV_Util.h\"|fail"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name file include expected <<<"$row"
    tree="$work/src"
    rm -rf "$tree" "$work/makedata"
    mkdir -p "$tree" "$work/makedata/audio" "$work/makedata/image"
    if [[ "$file" == makedata/* ]]; then
        tree="$work"
    fi
    mkdir -p "$(dirname "$tree/$file")"
    printf '// %s\n%s\n' "$name" "$include" >"$tree/$file"
    output="$("$checker" "$work/src" "$work/makedata" 2>&1)"
    status=$?
    if [[ "$expected" == pass && $status -ne 0 ]]; then
        echo "FAIL $name: refused: $output"
        failures=$((failures + 1))
    elif [[ "$expected" == fail && ($status -eq 0 || "$output" != *"$tree/$file"*) ]]; then
        echo "FAIL $name: not refused with the file named (status $status): $output"
        failures=$((failures + 1))
    elif [[ "$expected" == fail && "$file" != effects/* && "$output" != *"$tree/$file:2:"* ]]; then
        echo "FAIL $name: the line is not named: $output"
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]]
