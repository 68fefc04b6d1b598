// The first level's boosting lesson (checkpoint 2): put a character against the wall, then climb
// onto it; stepping everyone off the wall brings the first hint back.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Checkpoint;
class UIMessage;
class WaypointGlobals;

class TutorialBoosting : public Component {
public:
    std::vector<Ref<UIMessage>> runeCrossedDialogue;
    Ref<UIMessage> placeAgainstWall;
    Ref<UIMessage> climbUp;
    std::vector<Ref<WaypointGlobals>> wallWaypoints;
    std::vector<Ref<WaypointGlobals>> upperWaypoints;
    int startingCheckpoint = 0;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
