// Screen points where a finger would press to reach a tile, a character or a named object,
// found through the main camera and the same ray picks the tap pipeline makes; and whether
// every character has come to rest. Used by the headless runner's game commands and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sl {

class World;

// The point on the top of the tile at that world position (within 0.05) whose ray reaches the
// tile and passes no character. False with the reason when there is none.
bool tileScreenPoint(World& world, const Vec3& tilePosition, Vec2& out, std::string& why);
// The point over character n's tap target.
bool characterScreenPoint(World& world, int n, Vec2& out, std::string& why);
// The point over the named object (its collider's centre, or its position).
bool objectScreenPoint(World& world, const std::string& name, Vec2& out, std::string& why);
// Numbers of the characters that walk, climb or wait to settle.
std::vector<int> charactersMoving(World& world);
// No character walks, climbs or waits to settle.
bool charactersStill(World& world);

}  // namespace sl
