// Turns a level file into a scene document in the scene file format (platform/SceneLoader.h),
// which the scene loader builds like any scene: one prefab instance per tile with what its line
// and the other lines imply, the objects a kind also makes (ladders, portals, bridges), buttons,
// walls and props, then what every level has: the managers, the checkpoints, the camera rig and
// its positions, and the three characters. The level must be free of faults (LevelChecks).
#pragma once

#include <nlohmann/json.hpp>

#include "level/LevelFile.h"

namespace sl {

nlohmann::json buildLevelScene(const LevelFile& level);

// The names of the objects every level has beside its own, which a level's names must avoid.
bool isFurnitureName(const std::string& name);

// The Euler angles (degrees) of a camera at `eye` facing `center`.
Vec3 anglesFacing(const Vec3& eye, const Vec3& center);

}  // namespace sl
