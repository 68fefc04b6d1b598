#!/usr/bin/env bash
# Replays every script of tests/fixtures/replays/SCENE/ in its scene: each one once showed a
# fault (a character that never settles, a broken invariant) and ends by waiting for rest.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
failed=0
for script in tests/fixtures/replays/*/*.script; do
  scene=$(basename "$(dirname "$script")")
  data="$work/$count"
  if ! "$bin" --headless --data-dir "$data" --scene "$scene" --script "$script" \
      --events /dev/null 2> "$work/err.txt"; then
    echo "replay $script failed:"
    cat "$work/err.txt"
    failed=1
  fi
  count=$((count + 1))
done
[ "$failed" -eq 0 ] || exit 1
[ "$count" -gt 0 ] || { echo "no replays found"; exit 1; }
echo "replays: $count scripts settle"
