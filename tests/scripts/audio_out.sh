#!/usr/bin/env bash
# The headless runner mixes a sandbox run into a WAV file: silent before the tap, audible at it.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --headless --scene Sandbox --data-dir "$work/data" --script tests/fixtures/audio/tap.script \
  --audio-out "$work/x.wav" --events "$work/events.jsonl"
grep -q '"kind":"soundStarted","path":"event:/SFX/InGame/Tap"' "$work/events.jsonl"

# Field of sox's statistics, such as "Maximum amplitude" or "Length (seconds)".
stat() { sox "$work/x.wav" -n "${@:2}" stat 2>&1 | awk -F: -v k="$1" '$1 ~ k {gsub(/ /, "", $2); print $2}'; }
length=$(stat "Length")
before=$(stat "Maximum amplitude" trim 0 0.9)
after=$(stat "Maximum amplitude" trim 1.0 0.4)
rms=$(stat "RMS +amplitude" trim 1.0 0.4)
echo "length $length s, peak before the tap $before, after it $after (RMS $rms)"
awk -v l="$length" 'BEGIN { exit !(l > 2.0 && l < 2.1) }' || { echo "unexpected length"; exit 1; }
awk -v b="$before" 'BEGIN { exit !(b < 0.001) }' || { echo "sound before the tap"; exit 1; }
awk -v a="$after" -v r="$rms" 'BEGIN { exit !(a > 0.1 && r > 0.01) }' || { echo "tap not audible"; exit 1; }
