#!/usr/bin/env bash
# A scripted run recorded with --record replays to a byte-identical event stream, and the
# recording names what was tapped (characters, tiles, objects) rather than screen pixels.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/run.script" <<'SCRIPT'
wait 1
tap-character 3
wait 0.5
tap-tile 4 0 3
wait-still 20
tap-object Ladder2Middle
wait-still 20
press 200 300
move 240 300
frames 3
move 280 310
release 280 310
key escape
tap 20 20 touch
wait 0.25
tap-character 1
wait 0.5
tap-tile 1 0 3
wait-still 20
state
SCRIPT
run() {
  "$bin" --headless --scene Sandbox --data-dir "$work/$1" --script "$2" --events "$3" "${@:4}"
}
run d1 "$work/run.script" "$work/recorded.jsonl" --record "$work/replay.script"
for line in 'tap-character 3' 'tap-tile 4 0 3' 'tap-object Ladder2Middle' 'tap-character 1' \
  'press 200 300' 'move 240 300' 'release 280 310' 'key escape' 'tap 20 20 touch'; do
  grep -qx "$line" "$work/replay.script" || { echo "no line '$line'"; cat "$work/replay.script"; exit 1; }
done
# The probe is no input, so it is not recorded; asked for at the end, it must read the same.
echo state >> "$work/replay.script"
run d2 "$work/replay.script" "$work/replayed.jsonl"
cmp "$work/recorded.jsonl" "$work/replayed.jsonl"
grep -q '"kind":"soundStarted"' "$work/replayed.jsonl"
grep -q '"tile":"f1_3"' "$work/replayed.jsonl"
echo "recording replays to the same event stream"
