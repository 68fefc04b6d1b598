#!/usr/bin/env bash
# check-level passes every level of the repository and the example of docs/level-format.md with
# one summary line each, and reports a faulty level with FILE:LINE: fault lines only (status 2).
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=(content/levels/*.level)
"$bin" check-level "${levels[@]}" > "$work/all.txt"
[ "$(grep -c ', no faults$' "$work/all.txt")" -eq "${#levels[@]}" ] || { cat "$work/all.txt"; exit 1; }
[ "$(wc -l < "$work/all.txt")" -eq "${#levels[@]}" ]

# The documented example is a level without faults.
awk '/^```$/ { if (open) exit; open = 1; next } open' docs/level-format.md > "$work/Level1_1.level"
"$bin" check-level "$work/Level1_1.level" | grep -q ': 22 tiles, 3 checkpoints, 4 camera positions, no faults$'

cat > "$work/Faulty.level" <<'LEVEL'
{"level": "Faulty"}
{"tile": "a", "at": [0, 0, 0]}
# a comment line keeps its place in the numbering
{"tile": "b", "kind": "lift", "at": [1, 0, 0]}
LEVEL
set +e
"$bin" check-level "$work/Faulty.level" > "$work/out.txt" 2> "$work/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "a faulty level: exit $status"; exit 1; }
[ ! -s "$work/err.txt" ]
grep -qx "$work/Faulty.level:4: kind: unknown kind \"lift\" (plain, ladderFoot, .*)" "$work/out.txt" ||
  { cat "$work/out.txt"; exit 1; }
# Nothing but fault lines.
if grep -v "^$work/Faulty.level:[0-9]*: " "$work/out.txt"; then exit 1; fi
echo "levels checked"
