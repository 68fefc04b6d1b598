#include "camera/CameraPositionsManager.h"

namespace sl {

Ref<CameraPositionsManager> CameraPositionsManager::Instance;

void CameraPositionsManager::onCreate() {
    Instance = this;
}

void CameraPositionsManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
