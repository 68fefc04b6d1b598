#!/bin/bash
# Every C++ file of the repository follows .clang-format; a file that differs is named.
set -u
cd "$(dirname "$0")/../.." || exit 1
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
    find src tests bench fuzz -name '*.cpp' -o -name '*.h')
# One clang-format for all the files (a process per file took most of a minute); it names each
# place that differs as FILE:LINE:COLUMN.
out=$(clang-format --dry-run -Werror "${files[@]}" 2>&1) && exit 0
bad=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$out" | cut -d: -f1 | sort -u)
[ -n "$bad" ] || { echo "clang-format failed: $out"; exit 1; }
while IFS= read -r f; do
    echo "not formatted: $f (clang-format -i $f)"
done <<<"$bad"
exit 1
