// The first level's double-boost lesson (checkpoint 3): a chain of arrows shows who stands where
// to build a tower of three; a reminder follows until the middle tile is free again.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class UIMessage;
class WaypointGlobals;

class TutorialDoubleBoosting : public Component {
public:
    Ref<UIMessage> boostChain;
    Ref<UIMessage> dontForget;
    Ref<WaypointGlobals> upperWaypoint;
    Ref<WaypointGlobals> middleWaypoint;
    int startingCheckpoint = 0;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
