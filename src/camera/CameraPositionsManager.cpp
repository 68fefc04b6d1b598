/*
 * Publishes the level's list of camera positions and tells how long the move away from the rig's
 * current position takes.
 */
#include "camera/CameraPositionsManager.h"

#include "camera/CameraMaster.h"

namespace sl {

Ref<CameraPositionsManager> CameraPositionsManager::Instance;

float CameraPositionsManager::TimeToNext() const {
    // Without a rig, the first position answers.
    const int i = CameraMaster::Instance ? CameraMaster::Instance->currentPosition : 0;
    if (i < 0 || i >= static_cast<int>(cameraPositions.size()) ||
        !cameraPositions[static_cast<size_t>(i)])
        return 0;
    return cameraPositions[static_cast<size_t>(i)]->timeToNext;
}

void CameraPositionsManager::onCreate() {
    Instance = this;
}

void CameraPositionsManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
