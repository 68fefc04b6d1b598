#!/usr/bin/env bash
# Plays every script of tests/fixtures/playthroughs/ in its level from its beginning: each must
# finish without a wait running out and complete the level (a "levelComplete" event).
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
failed=0
for script in tests/fixtures/playthroughs/*.script; do
  scene=$(basename "$script" .script)
  events="$work/$scene.jsonl"
  if ! "$bin" --headless --data-dir "$work/data$count" --scene "$scene" --checkpoint 0 \
      --script "$script" --events "$events" 2> "$work/err.txt"; then
    echo "playthrough $script failed:"
    cat "$work/err.txt"
    failed=1
  elif ! grep -q '"name":"levelComplete"' "$events"; then
    echo "playthrough $script did not complete its level"
    grep '"kind":"state"' "$events" | tail -1 | cut -c1-600
    failed=1
  fi
  count=$((count + 1))
done
[ "$failed" -eq 0 ] || exit 1
[ "$count" -gt 0 ] || { echo "no playthroughs found"; exit 1; }
echo "playthroughs: $count levels completed"
