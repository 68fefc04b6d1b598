// One option of a tile: how the tile takes part in the graph (its type) and, optionally, a
// directed link to an option on another tile. A path is a list of options; the tile's shared
// state lives in its WaypointGlobals. Lever and LaserPlatform derive from it.
#pragma once

#include "board/PlayerStates.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class WaypointGlobals;

class Waypoint : public Component {
public:
    enum class TileType {
        Generic = 0,
        LadderBottom = 1,
        LadderTop = 2,
        Lever = 3,
        CollapseBridge = 4,
        WeightButton = 5,
        CheckpointRune = 6,
        DoorButton = 7,
        PortalDoor = 8,
        Portal = 9,
        SpinPlatform = 10,
        LaserBridge = 11,
        LadderMiddle = 12,
        Elevator = 13,
    };

    TileType tileOption = TileType::Generic;
    bool offMeshLink = false;
    Ref<Waypoint> linkedWaypoint;
    bool linkActive = false;
    bool activated = false;
    Ref<Animator> activatedAnimator;
    Ref<WaypointGlobals> globals;
    PlayerStates pathfinderMoveMethod = PlayerStates::Sitting;
    PlayerStates moveMethod = PlayerStates::Sitting;
    Vec3 nextTilePosition{0, 0, 0};
    // The option this one was last reached from by a search. The tile's `parent` is shared by
    // all options of the tile, so retracing by it alone can loop; the retrace follows this.
    Ref<Waypoint> pathfinderParent;

    void onCreate() override;
    virtual void ActivateTile(bool activate);
    void SetLinkStates(bool state, int indexInGlobals);
    void EnablePortals(bool enabled);
};

}  // namespace sl
