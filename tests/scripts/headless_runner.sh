#!/usr/bin/env bash
# The headless runner replays a script to the same event stream twice, and refuses a bad
# script line with its number and exit status 2.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=tests/fixtures/smoke.script

"$bin" --headless --data-dir "$work/d1" --script "$script" --events "$work/a.jsonl"
"$bin" --headless --data-dir "$work/d2" --script "$script" --events "$work/b.jsonl"
cmp "$work/a.jsonl" "$work/b.jsonl"
grep -q '"kind":"sceneLoaded"' "$work/a.jsonl"

printf 'frames 2\nwait abc\n' > "$work/bad.script"
set +e
"$bin" --headless --data-dir "$work/d3" --script "$work/bad.script" 2> "$work/err.txt" > /dev/null
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad script: exit $status, expected 2"; exit 1; }
grep -q "script line 2" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }

printf 'jump 1 2\n' > "$work/unknown.script"
set +e
"$bin" --headless --data-dir "$work/d4" --script "$work/unknown.script" 2> "$work/err2.txt" > /dev/null
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "unknown command jump" "$work/err2.txt"

# An unknown option is refused too.
set +e
"$bin" --headless --bogus 2> /dev/null
status=$?
set -e
[ "$status" -eq 2 ]
echo "headless runner: deterministic and strict"
