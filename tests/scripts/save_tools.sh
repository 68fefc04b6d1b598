#!/usr/bin/env bash
# save-dump prints the sample save file's canonical dump; save-write turns that dump back into
# the very same bytes; dump -> write -> dump is stable; an invalid file gives a status in
# 1..123, one line on stderr and nothing on stdout.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=tests/fixtures/progress/c_two_worlds_mixed.dat
expected=tests/fixtures/progress/c_two_worlds_mixed.txt

"$bin" save-dump "$sample" > "$work/dump.txt"
cmp "$work/dump.txt" "$expected"

"$bin" save-write "$work/dump.txt" "$work/written.dat"
cmp "$work/written.dat" "$sample"
"$bin" save-dump "$work/written.dat" > "$work/again.txt"
cmp "$work/again.txt" "$expected"

# A dump of our own making, with a null flag array and an empty world, survives both ways.
printf 'last 2 1\nworld 0 2\n0 0 1 -3 null\n0 1 0 0 -\nworld 1 0\n' > "$work/own.txt"
"$bin" save-write "$work/own.txt" "$work/own.dat"
"$bin" save-dump "$work/own.dat" > "$work/own-again.txt"
cmp "$work/own.txt" "$work/own-again.txt"

refused() {
    local file=$1 status
    set +e
    "$bin" save-dump "$file" > "$work/out.txt" 2> "$work/err.txt"
    status=$?
    set -e
    [ "$status" -ge 1 ] && [ "$status" -le 123 ] || { echo "$file: exit $status"; exit 1; }
    [ ! -s "$work/out.txt" ] || { echo "$file: wrote to stdout"; exit 1; }
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] || { echo "$file: stderr:"; cat "$work/err.txt"; exit 1; }
}
head -c 700 "$sample" > "$work/truncated.dat"
refused "$work/truncated.dat"
printf 'not a save file at all\n' > "$work/garbage.dat"
refused "$work/garbage.dat"
refused "$work/missing.dat"

set +e
"$bin" save-write "$work/garbage.dat" "$work/never.dat" 2> "$work/err.txt"
status=$?
set -e
[ "$status" -ge 1 ] && [ ! -e "$work/never.dat" ]
echo "save tools: sample dumped, rewritten byte for byte, invalid files refused"
