// Registration of the engine's animation types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerAnimationTypes(Registry& r) { (void)r; }

}  // namespace sl
