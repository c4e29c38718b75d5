#!/usr/bin/env bash
# Records the demos of the data pack afresh: tests/replays/record_demos.sh BUILD_FOLDER [DEMO...]
# (all of them by default) into demos/. The soak's scripted player plays each demo's waves in the
# test build (golden_recorder), from the demo's own seed and level, so that one build records the
# same run each time; then the real program must replay the new recording to the same summary,
# and only then are the .run and .summary files replaced. Record them again when a demo no longer
# plays what its name says (a changed menu, say); for a change of rules alone, write the summaries
# anew (OUTPOST_UPDATE_GOLDEN=1 with check.sh NAME demos).
set -euo pipefail
build=$(cd "$1" && pwd)
shift
folder=$(cd "$(dirname "$0")" && pwd)
demos=$(cd "$folder/../../demos" && pwd)
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(normal_four_waves easy_four_waves)
export OUTPOST_EXE="$build/game/outpost" OUTPOST_DATA="$build/game/data" ALSOFT_DRIVERS=null
work=$(mktemp -d "${TMPDIR:-/tmp}/outpost-demos-XXXXXX")
trap 'rm -rf "$work"' EXIT
for run in "${runs[@]}"; do
    (
        source "$folder/../e2e/lib.sh"
        OUTPOST_DEMO="$run" OUTPOST_DEMO_OUT="$work/$run" "$build/tests/golden_recorder" \
            --gtest_filter=DemoRecorder.* > "$work/$run.log" 2>&1 ||
            fail "$run: the recorder failed: $(grep -A4 Failure "$work/$run.log" | head -n 12)"
    )
    grep '^wave' "$work/$run.log" || true
    cp "$demos/$run.run" "$work/$run.old.run" 2>/dev/null || true
    cp "$demos/$run.summary" "$work/$run.old.summary" 2>/dev/null || true
    cp "$work/$run.run" "$work/$run.summary" "$demos/"
    if ! bash "$folder/check.sh" "$run" "$demos"; then
        cp "$work/$run.old.run" "$demos/$run.run" 2>/dev/null || rm -f "$demos/$run.run"
        cp "$work/$run.old.summary" "$demos/$run.summary" 2>/dev/null || rm -f "$demos/$run.summary"
        echo "$run: the real program does not replay the new recording to its summary; kept the old one" >&2
        exit 1
    fi
    echo "$run: $(wc -c < "$demos/$run.run") bytes, $(awk '/^end/ { print $2 }' "$demos/$run.run") frames"
done
