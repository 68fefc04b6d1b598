// Registration of the engine's animation types: the Animator component and the scene
// fields that name its controller file and tune its playback.
#include "platform/PlatformTypes.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"

namespace sl {

void registerAnimationTypes(Registry& r) {
    r.component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace sl
