#!/usr/bin/env bash
# The sources of the given folders pass the checks of .clang-tidy; a finding fails with
# clang-tidy's report of it, so that the fix (or a NOLINT naming the check and the reason) is
# plain to see. $1: the source tree; $2: a build folder with its compile_commands.json; $3: how
# many files are checked at once; then the tree's folders to check.
root="$1"
build="$2"
jobs="$3"
shift 3
if [ ! -f "$build/compile_commands.json" ]; then
    echo "no $build/compile_commands.json: the build is configured with CMAKE_EXPORT_COMPILE_COMMANDS" >&2
    exit 1
fi
folders=$(IFS='|'; echo "$*")
# run-clang-tidy colours its report whether or not it goes to a terminal, and names each file
# it starts on; only the findings are kept, each once (a header's comes with every source that
# includes it).
report=$(run-clang-tidy -p "$build" -j "$jobs" -quiet "^$root/($folders)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' |
    grep -vE '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$)' |
    awk '/:[0-9]+:[0-9]+: (warning|error):/ { keep = !seen[$0]++ } keep')
findings=$(grep -cE '(warning|error):' <<< "$report")
if [ "$findings" -ne 0 ]; then
    echo "$report"
    echo "clang-tidy (.clang-tidy): $findings finding(s) in $*" >&2
    exit 1
fi
