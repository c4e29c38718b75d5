#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its game folder.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build_game build
cd build/game
exec ./outpost
