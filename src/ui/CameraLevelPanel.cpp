// The level-end relay.
#include "ui/CameraLevelPanel.h"

#include "flow/GameManager.h"

namespace sl {

void CameraLevelPanel::LoadNextLevel() {
    if (GameManager* game = GameManager::Instance.get()) game->LevelComplete();
}

}  // namespace sl
