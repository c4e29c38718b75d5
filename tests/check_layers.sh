#!/usr/bin/env bash
# The layers of the sources and what each may include: every layer sees only the layers below
# it, engine <- combat <- player <- enemies <- game, with the stage (world) on the engine alone
# and the data pack's header-only contract (pack) open to every layer but the engine. The data
# pack's generator (makedata) shares only the contract with the game. "allegro" stands for the
# library's own headers; the pack holds plain numbers and includes none.
#
# A file's layer is its folder under src/ (main.cpp, at the top, is "."); every file of the
# generator is of the layer makedata. Headers of the game are included by folder
# ("combat/Object.h"), the engine's by their bare names ("QV_Sprite.h"); a bare name other than
# an engine header is a neighbour in the same folder, and the generator includes its own files
# by its own folders ("audio/Synth.h").
# Usage: check_layers.sh <src folder> [<generator folder>]. Every include that breaks the table
# is listed as file:line, and the check fails; so does a folder with no row of its own.
src="${1:?usage: check_layers.sh <src folder> [<generator folder>]}"
generator="${2:-}"

declare -A MAY_INCLUDE=(
    # layer     the layers it may include besides its own
    [engine]="allegro"
    [pack]=""
    [world]="allegro engine pack"
    [combat]="allegro engine pack"
    [player]="allegro engine pack combat"
    [enemies]="allegro engine pack combat player"
    [game]="allegro engine pack world combat player enemies"
    [.]="allegro engine pack game"
    [makedata]="allegro pack"
)

failed=0

# check <file> <layer> <own tree>: an include naming a folder of <own tree> is the layer's own
# when the whole tree is one layer (the generator); otherwise its folder is its layer.
check() {
    local file="$1" layer="$2" own="$3"
    if [[ ! -v MAY_INCLUDE[$layer] ]]; then
        echo "$file: the folder $layer has no row in the layer table of $0" >&2
        failed=1
        return
    fi
    local allowed=" $layer ${MAY_INCLUDE[$layer]} " line=0 text header target
    while IFS= read -r text; do
        line=$((line + 1))
        if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            header="${BASH_REMATCH[1]}"
            if [[ "$header" == */* ]]; then
                target="${header%%/*}"
                [[ -n "$own" && -d "$own/$target" ]] && target="$layer"
            elif [[ "$header" == QV*.h ]]; then
                target="engine"
            else
                target="$layer"
            fi
        elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<allegro5/ ]]; then
            header="allegro5"
            target="allegro"
        else
            continue
        fi
        if [[ "$allowed" != *" $target "* ]]; then
            echo "$file:$line: $layer includes $header, of $target; it may include only" \
                "${MAY_INCLUDE[$layer]:-nothing} besides its own folder" >&2
            failed=1
        fi
    done <"$file"
}

while IFS= read -r -d '' file; do
    relative="${file#"$src"/}"
    layer="."
    [[ "$relative" == */* ]] && layer="${relative%%/*}"
    check "$file" "$layer" ""
done < <(find "$src" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ -n "$generator" ]]; then
    while IFS= read -r -d '' file; do
        check "$file" makedata "$generator"
    done < <(find "$generator" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
fi
exit "$failed"
