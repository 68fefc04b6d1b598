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
