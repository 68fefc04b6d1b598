// Relays the end of a level from the level's closing controls and animation to the game manager.
#pragma once

#include "platform/Component.h"

namespace sl {

class CameraLevelPanel : public Component {
public:
    void LoadNextLevel();
};

}  // namespace sl
