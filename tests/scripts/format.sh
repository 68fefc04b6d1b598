#!/bin/bash
# Every C++ file of the repository follows .clang-format; a file that differs is named.
set -u
cd "$(dirname "$0")/../.." || exit 1
failed=0
while IFS= read -r f; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f (clang-format -i $f)"
        failed=1
    fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
exit $failed
