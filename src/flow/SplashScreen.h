// The splash scene (build position 0): it loads the menu in the background and switches to it
// once the load is ready. Its animation calls LoadNextLevel.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace sl {

class AsyncSceneLoad;

class SplashScreen : public Component {
private:
    std::shared_ptr<AsyncSceneLoad> ao;

public:
    void LoadNextLevel();
    bool Loading() const { return static_cast<bool>(ao); }
};

}  // namespace sl
