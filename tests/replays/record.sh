#!/usr/bin/env bash
# Records the golden replays afresh: tests/replays/record.sh BUILD_FOLDER [RUN...] (all four
# runs by default). The soak's scripted player plays each run in the test build
# (golden_recorder), then the real program must replay the new recording to the same summary;
# only then are the .run and .summary files replaced. Re-record when a run's recorded input no
# longer plays what its name says (a changed menu, say); for a change of rules alone, keep the
# recordings and write the summaries anew (OUTPOST_UPDATE_GOLDEN=1 with check.sh).
set -euo pipefail
build=$(cd "$1" && pwd)
shift
folder=$(cd "$(dirname "$0")" && pwd)
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(first_wave shop game_over stage_cap)
export OUTPOST_EXE="$build/game/outpost" OUTPOST_DATA="$build/game/data" ALSOFT_DRIVERS=null
work=$(mktemp -d "${TMPDIR:-/tmp}/outpost-record-XXXXXX")
trap 'rm -rf "$work"' EXIT
for run in "${runs[@]}"; do
    # The recorder draws on a display of its own, as the end-to-end scripts do.
    (
        source "$folder/../e2e/lib.sh"
        OUTPOST_GOLDEN="$run" OUTPOST_GOLDEN_OUT="$work/$run" "$build/tests/golden_recorder" > "$work/$run.log" 2>&1 ||
            fail "$run: the recorder failed: $(grep -A4 Failure "$work/$run.log" | head -n 12)"
    )
    cp "$folder/$run.run" "$work/$run.old.run" 2>/dev/null || true
    cp "$folder/$run.summary" "$work/$run.old.summary" 2>/dev/null || true
    cp "$work/$run.run" "$work/$run.summary" "$folder/"
    if ! bash "$folder/check.sh" "$run"; then
        cp "$work/$run.old.run" "$folder/$run.run" 2>/dev/null || true
        cp "$work/$run.old.summary" "$folder/$run.summary" 2>/dev/null || true
        echo "$run: the real program does not replay the new recording to its summary; kept the old one" >&2
        exit 1
    fi
done
