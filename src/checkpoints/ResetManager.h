// The scene's reset component: on the scene's first frame it tells the game manager what kind
// of scene runs and starts the player manager for it.
#pragma once

#include "flow/GameManager.h"
#include "platform/Component.h"

namespace sl {

class Registry;

class ResetManager : public Component {
public:
    void onFirstFrame() override;

private:
    friend void registerCheckpointsTypes(Registry& r);
    GameManager::GameStates gameState = GameManager::GameStates::InGame;
};

}  // namespace sl
