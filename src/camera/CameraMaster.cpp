#include "camera/CameraMaster.h"

namespace sl {

Ref<CameraMaster> CameraMaster::Instance;

void CameraMaster::onCreate() {
    Instance = this;
}

void CameraMaster::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
