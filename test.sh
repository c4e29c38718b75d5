#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test headless: a private Xvfb
# with a 1024x768x24 screen, and OpenAL Soft's silent, timed sound device.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game build

# The display of the suites that draw without being looked at; every end-to-end script starts
# one of its own. OUTPOST_FIRST_DISPLAY moves the search for free numbers, so that several runs
# on one machine start far apart.
xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/outpost-test-XXXXXX")
XVFB_PID=""
sanitize_build=""
plain_suite=""
stop_helpers() {
    local pid
    for pid in "$sanitize_build" "$plain_suite" "$XVFB_PID"; do
        [ -z "$pid" ] || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; } || true
    done
    rm -rf "$xvfb_dir"
}
trap stop_helpers EXIT
start_xvfb "$xvfb_dir"
export ALSOFT_DRIVERS=null

# The same suite is also built with AddressSanitizer and UndefinedBehaviorSanitizer. That build
# compiles while the plain suite runs: most of the end-to-end scripts wait on the screen.
build_game build-sanitize -DOUTPOST_SANITIZE=ON > "$xvfb_dir/build-sanitize.log" 2>&1 &
sanitize_build=$!

# The suites run side by side: each test is its own process, and each end-to-end script has its
# own display. The plain suite's report is shown when it ends, after the sanitized suite's,
# which starts as soon as its build is done, beside the plain suite's longest runs.
jobs=${OUTPOST_TEST_JOBS:-$(nproc)}
# Every case runs in a process of its own; the unit programs also run once whole, their cases
# shuffled, in the plain suite (the shuffled_* tests), in an order that OUTPOST_TEST_SEED chooses.
export GTEST_RANDOM_SEED=${OUTPOST_TEST_SEED:-1234}
echo "== The shuffled runs' seed is $GTEST_RANDOM_SEED: OUTPOST_TEST_SEED=$GTEST_RANDOM_SEED ./test.sh runs that order again"
ctest --test-dir build --output-on-failure --timeout 900 -j "$jobs" > "$xvfb_dir/plain.log" 2>&1 &
plain_suite=$!
plain=0
built=0
wait "$sanitize_build" || built=$?
sanitize_build=""
sanitized=0
if [ "$built" -ne 0 ]; then
    cat "$xvfb_dir/build-sanitize.log" >&2
    echo "the sanitizer build failed" >&2
    sanitized=1
else
    # Leak checking is off: the game frees nothing before the process ends, by design, and Mesa
    # keeps its own. The soak, sixty waves of play, and the campaign's climb, nine more, run in
    # the plain build only: under the sanitizers they would take most of the time a CI machine
    # gives the whole run.
    echo "== The suite built with the sanitizers"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-sanitize --output-on-failure --timeout 1800 -j "$jobs" \
        -E '^(soak|campaign)_tests\.' -LE shuffled || sanitized=$?
fi
wait "$plain_suite" || plain=$?
plain_suite=""
echo "== The plain suite"
cat "$xvfb_dir/plain.log"
[ "$plain" -eq 0 ] || exit "$plain"
exit "$sanitized"
