#!/usr/bin/env bash
# Options as a new player meets them: --checkpoint sets the checkpoint the level starts at,
# --size names its real limits, an unknown scene lists the scenes, --help speaks of the title
# screen; and a wait-still that runs out is written as a timeout event and fails the run (3).
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status() { set +e; "$@" > "$work/out.txt" 2> "$work/err.txt"; echo $? > "$work/status"; set -e; }

printf 'wait 1\nstate\n' > "$work/probe.script"
for c in 0 1 2; do
  "$bin" --headless --scene Sandbox --data-dir "$work/d$c" --checkpoint "$c" \
    --script "$work/probe.script" --events "$work/c$c.jsonl"
  grep -q "\"kind\":\"state\",\"scene\":\"Sandbox\",\"checkpoint\":$c," "$work/c$c.jsonl" ||
    { echo "--checkpoint $c not taken"; grep state "$work/c$c.jsonl"; exit 1; }
done
# From the beginning only breakables take taps for the first seconds; at the door, door pieces.
grep -q '"tapMode":"justBreakables"' "$work/c0.jsonl"
grep -q '"tapMode":"normal"' "$work/c1.jsonl"
grep -q '"tapMode":"door"' "$work/c2.jsonl"

status "$bin" --headless --size 10 10
[ "$(cat "$work/status")" -eq 2 ]
grep -q "16 to 8192 pixels" "$work/err.txt"
status "$bin" --headless --data-dir "$work/d3" --scene Nowhere
[ "$(cat "$work/status")" -eq 1 ]
grep -q 'there is no scene "Nowhere" (scenes: Splash, LevelManager, Sandbox' "$work/err.txt" ||
  { cat "$work/err.txt"; exit 1; }
"$bin" --help | grep -q "default: the title screen"

printf 'wait 1\ntap-character 3\nwait 0.5\ntap-tile 8 0 5\nwait-still 0.2\nstate\n' > "$work/stuck.script"
status "$bin" --headless --scene Sandbox --data-dir "$work/d4" --script "$work/stuck.script" \
  --events "$work/stuck.jsonl"
[ "$(cat "$work/status")" -eq 3 ] || { echo "a run out wait-still: exit $(cat "$work/status")"; exit 1; }
grep -q '"kind":"timeout","command":"wait-still","line":5,"limit":0.2,"moving":\[3\]' \
  "$work/stuck.jsonl" || { grep timeout "$work/stuck.jsonl"; exit 1; }
# The script went on after it.
grep -q '"kind":"state"' "$work/stuck.jsonl"
echo "options and timeouts behave"
