// Registration of the scenery subsystem's types.
#include "GameTypes.h"
#include "input/PlayerColors.h"
#include "platform/Registry.h"
#include "scenery/ColorManager.h"

namespace sl {

void registerSceneryTypes(Registry& r) {
    r.component<ColorManager>("ColorManager")
        .order(-50)
        .field("playerColors", &ColorManager::playerColors);
}

}  // namespace sl
