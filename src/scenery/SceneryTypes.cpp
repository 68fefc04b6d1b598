// Registration of the scenery subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerSceneryTypes(Registry& r) { (void)r; }

}  // namespace sl
