#!/usr/bin/env bash
# Every scene and level is played at random for a while with every invariant checked each frame;
# a broken one fails the test with the frame, the seed and a script that replays it.
set -euo pipefail
bin=$1
seconds=${SL_SOAK_SECONDS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=()
for f in content/scenes/*.json content/levels/*.level; do
  name=$(basename "$f")
  scenes+=("${name%.*}")
done
[ "${#scenes[@]}" -gt 1 ]

# Two seeds a scene, several scenes at once.
printf '%s\n' "${scenes[@]}" | sed 's/$/ 11/; p; s/ 11$/ 29/' |
  xargs -P "${SL_JOBS:-4}" -L 1 sh -c \
    '"$0" soak --scene "$1" --seconds "'"$seconds"'" --seed "$2" --out "'"$work"'/$1-$2.script" ||
     { echo "soak of $1 with seed $2 failed"; exit 255; }' "$bin" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; exit 1; }
[ "$(grep -c ': every invariant held$' "$work/out.txt")" -eq $((2 * ${#scenes[@]})) ] ||
  { cat "$work/out.txt"; exit 1; }

# Wrong calls are told, with the usage, and touch nothing.
set +e
"$bin" soak --seconds 5 > "$work/usage.txt" 2>&1
status=$?
"$bin" soak --scene NoSuchScene --seconds 1 > "$work/unknown.txt" 2>&1
unknown=$?
set -e
[ "$status" -eq 2 ] && grep -q 'soak: --scene is needed' "$work/usage.txt"
[ "$unknown" -eq 2 ] && grep -q 'NoSuchScene' "$work/unknown.txt"

# A broken invariant, end to end: a scene whose checkpoint counter leaves its bounds 2.5 s in,
# beside the game's content. The soak names the frame, the seed and the invariant, exits 1 and
# writes the inputs so far, which replay to the same break at the same frame.
fixture=tests/fixtures/soak
mkdir -p "$work/content"
for entry in content/*; do
  name=$(basename "$entry")
  case "$name" in
    scenes|animation)
      mkdir "$work/content/$name"
      for f in "$entry"/*; do ln -s "$PWD/$f" "$work/content/$name/"; done ;;
    *) ln -s "$PWD/$entry" "$work/content/$name" ;;
  esac
done
ln -s "$PWD/$fixture/SoakBreak.json" "$work/content/scenes/SoakBreak.json"
ln -s "$PWD/$fixture/animation" "$work/content/animation/soak"
set +e
"$bin" soak --content "$work/content" --scene SoakBreak --seconds 20 --seed 7 \
  --out "$work/break.script" > "$work/break.txt" 2>&1
broke=$?
"$bin" soak --content "$work/content" --scene SoakBreak --seed 7 --replay "$work/break.script" \
  > "$work/replay.txt" 2>&1
replayed=$?
set -e
report='soak SoakBreak: frame [0-9]+, seed 7: the checkpoint counter is 99 of 0 checkpoints'
[ "$broke" -eq 1 ] && grep -Eq "^$report$" "$work/break.txt" &&
  grep -q -- "--replay $work/break.script --content $work/content$" "$work/break.txt" &&
  [ -s "$work/break.script" ] ||
  { echo "the break was not reported (exit $broke):"; cat "$work/break.txt"; exit 1; }
# Past 2.5 s of play, not on the first frame: the script carries the play before the break.
frame=$(grep -Eo 'frame [0-9]+' "$work/break.txt" | head -1)
[ "${frame#frame }" -gt 150 ] || { cat "$work/break.txt"; exit 1; }
[ "$replayed" -eq 1 ] && grep -q "^soak SoakBreak: $frame, seed 7: the checkpoint counter" \
  "$work/replay.txt" || { echo "the replay did not break at $frame (exit $replayed):";
  cat "$work/replay.txt"; exit 1; }

# A soak that leaves for the menu from a pad replays with every invariant holding.
"$bin" soak --scene Level1_1 --seed 2026 --replay "$fixture/Level1_1-menu-from-a-pad.script" \
  > "$work/menu.txt" 2>&1 || { cat "$work/menu.txt"; exit 1; }

# A restart while a character stands on a rune pad replays with every invariant holding.
"$bin" soak --scene Mechanisms --seed 2026 \
  --replay "$fixture/Mechanisms-restart-on-a-pad.script" > "$work/restart.txt" 2>&1 ||
  { cat "$work/restart.txt"; exit 1; }
