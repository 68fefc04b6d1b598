// Registration of the engine layer's own component types, facility by facility.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerPlatformTypes(Registry& r) {
    registerPhysicsTypes(r);
    registerAnimationTypes(r);
    registerRenderTypes(r);
    registerAudioEngineTypes(r);
}

}  // namespace sl
