#!/bin/bash
# The layer check passes on the repository and refuses each kind of wrong include in a small
# tree made for it, naming the file and line.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-layers
failed=0

out=$("$check") || {
    echo "the repository breaks its layers:"
    echo "$out"
    failed=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# file | include line | expected: ok, or the start of the complaint
cases=(
    'platform/World.cpp|#include "board/Waypoint.h"|engine code includes game or driver code'
    'platform/Log.cpp|#include "GameTypes.h"|engine code includes game or driver code'
    'platform/ui/Gui.h|  #  include <app/Boot.h>|engine code includes game or driver code'
    'platform/ui/Gui.cpp|#include "../../board/Waypoint.h"|climbs out of its folder'
    'board/Waypoint.cpp|#include "app/Boot.h"|game code includes a driver'"'"'s header'
    'board/Waypoint.cpp|#include "../app/Boot.h"|climbs out of its folder'
    'board/Waypoint.cpp|#include "platform/World.h"|ok'
    'platform/World.cpp|#include "platform/ui/Gui.h"|ok'
    'platform/World.cpp|#include <nlohmann/json.hpp>|ok'
    'app/Boot.cpp|#include "board/Waypoint.h"|ok'
    'soundgen/Synth.cpp|#include "board/Waypoint.h"|the sound generator includes game or driver code'
    'soundgen/Synth.cpp|#include "platform/Files.h"|ok'
    'level/LevelFile.cpp|#include "app/Boot.h"|game code includes a driver'"'"'s header'
    'platform/World.cpp|// a line `#include "board/Waypoint.h"` in a comment|ok'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    tree=$work/case
    rm -rf "$tree"
    mkdir -p "$tree/platform/ui" "$tree/board" "$tree/app" "$tree/soundgen" "$tree/level"
    touch "$tree/GameTypes.h" "$tree/board/Waypoint.h" "$tree/app/Boot.h"
    printf '%s\n' "// first line" "$line" >"$tree/$file"
    got=$("$check" "$tree" 2>&1)
    status=$?
    if [ "$want" = ok ]; then
        if [ $status -ne 0 ]; then
            echo "refused a sound include ($file: $line): $got"
            failed=1
        fi
    elif [ $status -eq 0 ] || [[ "$got" != "$tree/$file:2: $want"* ]]; then
        echo "missed a wrong include ($file: $line): status $status, said: $got"
        failed=1
    fi
done
exit $failed
