// Registration of the engine's physics types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerPhysicsTypes(Registry& r) { (void)r; }

}  // namespace sl
