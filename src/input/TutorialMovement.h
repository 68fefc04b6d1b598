// The first level's first lesson (checkpoints 0 and 1): after the walk-in the characters speak,
// then the player is shown how to select another character and how to send it to a tile.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class UIMessage;
class WaypointGlobals;

class TutorialMovement : public Component {
public:
    std::vector<Ref<UIMessage>> walkInDialogue;
    Ref<UIMessage> switchCharMessage;
    Ref<UIMessage> simpleMoveMessage;
    Ref<WaypointGlobals> orangeTarget;  // for the level's author; the lesson does not read it

    void WalkInDialogue();

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
