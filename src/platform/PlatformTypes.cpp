// Registration of the engine layer's types: the core's camera here, each facility's beside it.
#include "platform/PlatformTypes.h"

#include "platform/Camera.h"
#include "platform/Registry.h"

namespace sl {

void registerPlatformTypes(Registry& r) {
    registerPhysicsTypes(r);
    r.component<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
    registerAnimationTypes(r);
    registerRenderTypes(r);
    registerWidgetTypes(r);
}

}  // namespace sl
