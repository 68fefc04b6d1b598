// What a level's lines say about each other, checked as a designer would want it checked before
// playing (docs/level-format.md, "What the checker finds"): names, places, links, checkpoints,
// camera positions, the door's pieces, and, on the level as built, whether each character can
// reach its start tile of every stage from the stage before.
#pragma once

#include <string>
#include <vector>

#include "level/LevelFile.h"

namespace sl {

class World;

// Appends the faults of the lines' relations to `faults`. `sceneName` is the name the file is
// loaded by (the level line must give it); "" skips that check.
void checkLevel(const LevelFile& level, const std::string& sceneName,
                std::vector<LevelFault>& faults);

// Asks the route search of a world in which the level is the loaded scene (built, before its
// first frame) whether character n can walk from its start tile of each stage to its start tile
// of the next, with the other two on their start tiles (so that it may climb on them) or, where
// they stand in its way, without them.
void checkReachable(const LevelFile& level, World& world, std::vector<LevelFault>& faults);

}  // namespace sl
