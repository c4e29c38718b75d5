#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; a file that drifts fails with the
# changes clang-format would make, so that the fix is one `clang-format -i` away.
root="$1"
cd "$root" || exit 1
status=0
while IFS= read -r file; do
    if ! clang-format --style=file "$file" | diff -u "$file" - ; then
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tools tests bench -name '*.cpp' -o -name '*.h')
[ "$status" -eq 0 ] || echo "these files differ from .clang-format: run clang-format -i on them" >&2
exit "$status"
