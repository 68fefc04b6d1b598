// Spots a known dead end of one checkpoint's stage and points the player at undo until the
// dead end no longer holds.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Checkpoint;
class Lever;
class Moveable;
class WaypointGlobals;

class GettingStuck_Tutorial : public Component {
public:
    struct PlayerAndWaypoints {
        int Player = 0;
        std::vector<Ref<WaypointGlobals>> Waypoints;
        bool AtCorrectPosition = false;  // computed
    };
    struct MoveableAndPosition {
        Ref<Moveable> moveable;
        int stuckPosition = 0;
    };

    Ref<Checkpoint> myCheckpoint;
    PlayerAndWaypoints StuckPlayer;
    std::vector<PlayerAndWaypoints> WhereOtherPlayersCantBe;
    std::vector<PlayerAndWaypoints> WhereOtherPlayersMustBe;
    MoveableAndPosition PositionWhereMoveableIsStuck;
    Ref<Lever> lever;
    Color FontColor = Color::white();

    // The dead end holds now (recomputes the positions).
    bool Stuck();

    void onFrame() override;
};

}  // namespace sl
