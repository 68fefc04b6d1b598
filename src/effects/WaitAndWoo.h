// The first level's cheer: a character speaks a message the first time the weighted platform
// under it reaches its lowered position, during the level's first stages only.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class UIMessage;
class WaypointGlobals;

class WaitAndWoo : public Component {
public:
    Ref<WaypointGlobals> weightedPlatform;  // the platform's tile
    Ref<UIMessage> uiMessage;               // the message on this object

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
