#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test headless: a private Xvfb
# with a 1024x768x24 screen, and OpenAL Soft's silent, timed sound device.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game build

# A free display number: no lock file and no socket. OUTPOST_FIRST_DISPLAY moves the search, so
# that several runs on one machine start far apart.
display_number=${OUTPOST_FIRST_DISPLAY:-90}
while [ -e "/tmp/.X${display_number}-lock" ] || [ -e "/tmp/.X11-unix/X${display_number}" ]; do
    display_number=$((display_number + 1))
done
Xvfb ":${display_number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":${display_number}"
for _ in $(seq 1 100); do
    if xdpyinfo >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on ${DISPLAY}" >&2; exit 1; }
export ALSOFT_DRIVERS=null

ctest --test-dir build --output-on-failure --timeout 900

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer. Leak checking is
# off: the game frees nothing before the process ends, by design, and Mesa keeps its own. The
# soak, sixty waves of play, runs in the plain build only: under the sanitizers it would take
# most of the time a CI machine gives the whole run.
build_game build-sanitize -DOUTPOST_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --timeout 1800 -E '^soak_tests$'
