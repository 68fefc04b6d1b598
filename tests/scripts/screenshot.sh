#!/usr/bin/env bash
# The headless runner draws offscreen when asked for pictures: a script's `screenshot FILE`
# mid-run and --screenshot after it write PNG files of the requested size; runs that ask for
# none still need no GPU. A picture request with a bad argument is refused with its line.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'frames 2\nscreenshot %s/mid.png\nframes 1\n' "$work" > "$work/pictures.script"
"$bin" --headless --content tests/fixtures/render --scene RenderBasics --data-dir "$work/data" \
  --size 200 120 --script "$work/pictures.script" --screenshot "$work/end.png" --events "$work/e.jsonl"
for f in mid end; do
  head -c 8 "$work/$f.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || { echo "$f.png is no PNG"; exit 1; }
  # Width and height sit at bytes 16..23 of the header chunk.
  size=$(od -An -tu1 -j16 -N8 "$work/$f.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "200x120" ] || { echo "$f.png is $size"; exit 1; }
done

printf 'screenshot\n' > "$work/bad.script"
if "$bin" --headless --content tests/fixtures/render --scene RenderBasics --data-dir "$work/data" \
  --script "$work/bad.script" 2> "$work/err.txt"; then
  echo "a screenshot without a file name was accepted"; exit 1
fi
grep -q "script line 1: screenshot needs a file name" "$work/err.txt"
echo "pictures written"
