// Registration of the engine layer's own types (colliders, the camera, animators, renderers,
// interface widgets), each facility in a ...Types.cpp beside its code. The game registers its
// types after these (GameTypes.h).
#pragma once

namespace sl {

class Registry;

void registerPhysicsTypes(Registry& r);    // physics/PhysicsTypes.cpp
void registerAnimationTypes(Registry& r);  // animation/AnimationTypes.cpp
void registerRenderTypes(Registry& r);     // render/RenderTypes.cpp
void registerWidgetTypes(Registry& r);     // ui/WidgetTypes.cpp

// All of the above and the core's own types, in the order content needs them.
void registerPlatformTypes(Registry& r);

}  // namespace sl
