// Screen points where a finger would press to reach a tile, a character or a named object,
// found through the main camera and the same ray picks the tap pipeline makes; what a press at
// a point picks, and the game command that picks it again; and whether every character has come
// to rest. Used by the headless runner's game commands, the recorder and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sl {

class GameObject;
class World;

// What a press at a screen point picks when it begins, as the tap pipeline sees it: an interface
// widget, a breakable, a character other than the selected one, or an object on the tile layers.
struct TapPick {
    enum class Kind { Nothing, Interface, Breakable, Character, Tile };
    Kind kind = Kind::Nothing;
    GameObject* object = nullptr;  // the breakable's or the tile layer object's
    int character = 0;

    bool operator==(const TapPick& o) const {
        return kind == o.kind && object == o.object && character == o.character;
    }
};
TapPick pickAt(World& world, const Vec2& screenPoint);
// "tap-character N", "tap-tile X Y Z" or "tap-object NAME": the game command whose press picks
// the same as `pick`; "" when none does (the press is then written as screen pixels).
std::string tapCommandFor(World& world, const TapPick& pick);

// The point on the top of the tile at that world position (within 0.05) whose ray reaches the
// tile and passes no character. False with the reason when there is none.
bool tileScreenPoint(World& world, const Vec3& tilePosition, Vec2& out, std::string& why);
// The point over character n's tap target.
bool characterScreenPoint(World& world, int n, Vec2& out, std::string& why);
// The point over the named object (an interface widget's middle, its collider's centre, or its
// position).
bool objectScreenPoint(World& world, const std::string& name, Vec2& out, std::string& why);
// Numbers of the characters that walk, climb or wait to settle.
std::vector<int> charactersMoving(World& world);
// No character walks, climbs or waits to settle.
bool charactersStill(World& world);

}  // namespace sl
