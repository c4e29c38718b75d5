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
trap '[ -z "$XVFB_PID" ] || { kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; }; rm -rf "$xvfb_dir"' EXIT
start_xvfb "$xvfb_dir"
export ALSOFT_DRIVERS=null

# The suites run side by side: each test is its own process, and each end-to-end script has its
# own display.
jobs=${OUTPOST_TEST_JOBS:-$(nproc)}
ctest --test-dir build --output-on-failure --timeout 900 -j "$jobs"

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer. Leak checking is
# off: the game frees nothing before the process ends, by design, and Mesa keeps its own. The
# soak, sixty waves of play, runs in the plain build only: under the sanitizers it would take
# most of the time a CI machine gives the whole run.
build_game build-sanitize -DOUTPOST_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --timeout 1800 -j "$jobs" -E '^soak_tests$'
