#include "scenery/ColorManager.h"

#include "input/PlayerColors.h"
#include "platform/World.h"

namespace sl {

Ref<ColorManager> ColorManager::Instance;

void ColorManager::onCreate() {
    // The newest manager takes over and survives scene loads itself.
    if (Instance && Instance.get() != this) world().destroy(Instance->gameObject());
    Instance = this;
    world().keepAcrossLoads(gameObject());
}

void ColorManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
