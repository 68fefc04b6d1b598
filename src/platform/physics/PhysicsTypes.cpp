// Registration of the engine's physics types: the colliders, with the fields scene files may
// set.
#include "platform/PlatformTypes.h"
#include "platform/Registry.h"
#include "platform/physics/Physics.h"

namespace sl {

void registerPhysicsTypes(Registry& r) {
    r.component<Collider>("Collider")
        .field("center", &Collider::center)
        .field("isTrigger", &Collider::isTrigger);
    r.component<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
    r.component<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("radius", &SphereCollider::radius);
    r.component<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace sl
