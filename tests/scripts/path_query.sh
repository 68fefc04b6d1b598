#!/bin/bash
# The path query tool against the small boards in tests/fixtures/boards: each board's output
# lines must match its .expected file, and each faulty board must be refused with exactly the
# one line of its .expected file on standard error, nothing on standard output, and status 2.
set -u
bin=$(realpath "$1")
cd "$(dirname "$0")/../fixtures/boards" || exit 1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0

for board in *.json; do
    out=$("$bin" path-query "$board" 2>"$err")
    status=$?
    if [ $status -ne 0 ] || [ -s "$err" ] || [ "$out" != "$(cat "${board%.json}.expected")" ]; then
        echo "FAIL $board: status $status, stderr: $(cat "$err")"
        diff <(echo "$out") "${board%.json}.expected"
        failed=1
    fi
done

for board in faulty/*.json nothing-here.json; do
    out=$("$bin" path-query "$board" 2>"$err")
    status=$?
    if [ "$board" = nothing-here.json ]; then
        expected="nothing-here.json: cannot be read"
    else
        expected=$(cat "${board%.json}.expected")
    fi
    if [ $status -ne 2 ] || [ -n "$out" ] || [ "$(cat "$err")" != "$expected" ] ||
        [ "$(wc -l < "$err")" -ne 1 ]; then
        echo "FAIL $board: status $status, stdout: $out"
        echo "  stderr:   $(cat "$err")"
        echo "  expected: $expected"
        failed=1
    fi
done

exit $failed
