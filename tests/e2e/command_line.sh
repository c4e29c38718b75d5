#!/usr/bin/env bash
# The command line, without a display: --version, -h and --help answer on standard output and
# end with status 0; a wrong command line is refused on standard error with status 2, the
# program named as it was invoked, and the usage after it. Nothing opens a window.
# Needs: OUTPOST_EXE (the built game).
set -u
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/outpost-cli-XXXXXX")
trap 'rm -rf "$RUN_DIR"' EXIT
# Started under another name, as an installed command or a link is.
ln -s "$OUTPOST_EXE" "$RUN_DIR/some-name"
version=$(sed -n 's/^project(MelangeOutpost VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")

# name | arguments | exit status | standard output (a whole-line pattern, or empty) | standard error (the same)
cases=(
    "version|--version|0|melange-outpost ${version//./\\.}|"
    "short-help|-h|0|Usage: some-name \[--quiet\] .*|"
    "long-help|--help|0|Usage: some-name \[--quiet\] .*|"
    "help-names-every-option|--help|0| *--quiet .*|"
    "help-names-version|--help|0| *--version .*|"
    "unknown|--bogus|2||some-name: unknown option '--bogus'"
    "no-file|--record|2||some-name: --record needs a file name"
    "twice|--summary a --summary b|2||some-name: --summary is given twice"
    "exclusive|--record a --replay b|2||some-name: --record and --replay exclude each other"
    "fast-alone|--fast|2||some-name: --fast goes with --replay"
    "usage-after-error|--quiet --bogus|2||Usage: some-name \[--quiet\] .*"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments status out err <<< "$entry"
    # shellcheck disable=SC2086 # the arguments are words
    (cd "$RUN_DIR" && DISPLAY= timeout 10 ./some-name $arguments > stdout.txt 2> stderr.txt)
    code=$?
    [ "$code" -eq "$status" ] || fail "$name: exit status $code, expected $status; stderr: $(cat "$RUN_DIR/stderr.txt")"
    for stream in out err; do
        pattern=${!stream}
        file="$RUN_DIR/std$stream.txt"
        if [ -z "$pattern" ]; then
            [ ! -s "$file" ] || fail "$name: std$stream not empty: $(cat "$file")"
        else
            grep -qx -- "$pattern" "$file" || fail "$name: no line '$pattern' on std$stream: $(cat "$file")"
        fi
    done
done
# --version is one line.
(cd "$RUN_DIR" && ./some-name --version | wc -l | grep -qx 1) || fail "--version is more than one line"
echo "command_line: ok"
