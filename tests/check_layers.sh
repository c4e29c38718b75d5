#!/usr/bin/env bash
# The engine layer includes nothing of the game: only its own QV headers and the libraries.
src="$1"
if grep -nE '#include "' "$src"/engine/*.h "$src"/engine/*.cpp | grep -vE '#include "QV[A-Za-z_]*\.h"'; then
    echo "the engine includes a header that is not its own" >&2
    exit 1
fi
exit 0
