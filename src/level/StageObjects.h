// What a level's stages make beyond its tiles: the checkpoints of each kind, the pads that rune
// and door tiles carry, the runes of a rune checkpoint with their targets, and the exit door
// with its stone pieces (docs/level-format.md, "checkpoint", "door" and "piece").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelFile.h"

namespace sl {

// The id of the pad a rune or door tile carries by its kind, or "" when it carries none.
std::string kindPadId(const LevelFile& level, const LevelFile::Tile& tile);

// Appends the checkpoints (in stage order), their pads and runes, and the door.
void addStageObjects(const LevelFile& level, nlohmann::json& objects);

}  // namespace sl
