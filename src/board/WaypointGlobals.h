// The shared state of one tile object: search bookkeeping, occupancy and route reservation,
// per-character ownership, the mechanism on or under the tile, and the tile's options.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class GroundButton;
class Moveable;
class Transform;
class Waypoint;

class WaypointGlobals : public Component {
public:
    enum class SurfaceTypes { Stone = 0, Wood = 1, Snow = 2, Laser = 3 };

    int playerSpecificTile = 0;
    int animClip = 0;
    bool canBoostIn = true;
    bool canBoostOut = true;
    Ref<Transform> groundTarget;
    Ref<GroundButton> myButton;
    Ref<Moveable> myMoveable;
    SurfaceTypes SurfaceType = SurfaceTypes::Stone;
    int gCost = 0;
    int hCost = 0;
    Ref<Waypoint> parent;
    bool walkable = true;
    int playerPathUsing = 0;
    int playerUsing = 0;
    std::vector<Ref<Waypoint>> waypointOptions;

    int fCost() const { return gCost + hCost; }

    void onCreate() override;
};

}  // namespace sl
