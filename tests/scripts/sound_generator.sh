#!/usr/bin/env bash
# The sound generator renders the shipped recipes, and refuses faulty recipes or a bank that
# names a sound without a recipe, saying where.
set -euo pipefail
bin=$1
gen=$(dirname "$bin")/../sl-soundgen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$gen" content/audio/recipes.json content/audio/bank.json "$work/sounds"
for name in tap w1_main w1_layer w1_solve w1_ending step_snow_1 story_intro_main; do
  [ -s "$work/sounds/$name.wav" ] || { echo "no $name.wav"; exit 1; }
done
# A song loops over whole beats: 32 beats at 92 beats a minute.
len=$(sox "$work/sounds/w1_main.wav" -n stat 2>&1 | awk -F: '/Length/ {gsub(/ /, "", $2); print $2}')
awk -v l="$len" 'BEGIN { exit !(l > 20.86 && l < 20.88) }' || { echo "w1_main is $len s"; exit 1; }

refused() {  # recipes bank expected-message
  set +e
  "$gen" "$1" "$2" "$work/out" 2> "$work/err.txt"
  local status=$?
  set -e
  [ "$status" -ne 0 ] || { echo "accepted $1 with $2"; exit 1; }
  grep -qF "$3" "$work/err.txt" || { echo "expected: $3"; cat "$work/err.txt"; exit 1; }
}
printf '{"buses": {"bus:/Master": {}}, "events": {"event:/A": {"bus": "bus:/Master", "layers": [{"sound": "nothing"}]}}}' > "$work/bank.json"
refused content/audio/recipes.json "$work/bank.json" "names the sound nothing, which has no recipe"
printf '{"instruments": {"bar": {"partials": [[1, 1]]}}, "sounds": {"x": {"beats": 1, "parts": [{"instrument": "bar", "notes": "H4"}]}}}' > "$work/recipes.json"
printf '{"buses": {"bus:/Master": {}}, "events": {}}' > "$work/empty-bank.json"
refused "$work/recipes.json" "$work/empty-bank.json" "sounds.x.parts[0]: not a note: H4"
refused "$work/recipes.json" content/audio/bank.json "has no recipe"
printf '{"buses": {"bus:/Master": {"volume": true}}}' > "$work/bad-bank.json"
refused content/audio/recipes.json "$work/bad-bank.json" 'buses["bus:/Master"].volume: expected a number'
echo "sound generator: renders the recipes, refuses faults by place"
