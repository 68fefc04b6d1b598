// Collider base: registration with the physics world while enabled, and the cached world
// shape that follows the transform's pose version and the collider's own fields.
#include "platform/physics/Intersections.h"
#include "platform/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>

namespace sl {

Collider::Collider(const Collider& o) : Component(o), center(o.center), isTrigger(o.isTrigger) {}

void Collider::onEnable() {
    world().system<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* p = world().findSystem<PhysicsWorld>()) p->remove(*this);
}

bool Collider::refreshShape() const {
    Params p{};
    shapeParams(p);
    const uint64_t pose = transform().poseVersion();
    if (pose == shapePose_ && p == params_ && trigger_ == isTrigger) return false;
    computeShape(shape_);
    geometry::computeBounds(shape_);
    params_ = p;
    trigger_ = isTrigger;
    ++shapeStamp_;
    // Read after computing: computing cleans the transform, and a clean transform bumps its
    // version on the next change.
    shapePose_ = transform().poseVersion();
    return true;
}

void Collider::fieldsChanged() {
    if (PhysicsWorld* p = world().findSystem<PhysicsWorld>()) p->queue(*this);
}

const ColliderShape& Collider::shape() const {
    // A shape recomputed here is one the physics world has not taken in yet.
    if (refreshShape() && proxy >= 0) const_cast<Collider*>(this)->fieldsChanged();
    return shape_;
}

bool Collider::intersectShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const float len = glm::length(ray.direction);
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    const Vec3 d = ray.direction / len;
    float t;
    Vec3 n;
    if (!geometry::rayShape(shape(), ray.origin, d, maxDistance, t, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.gameObject = &gameObject();
    hit.distance = t;
    hit.point = ray.origin + d * t;
    hit.normal = n;
    return true;
}

bool Collider::containsShape(const Vec3& worldPoint) const {
    return geometry::containsPoint(shape(), worldPoint);
}

void Collider::boundsOfShape(Vec3& min, Vec3& max) const {
    const ColliderShape& s = shape();
    min = s.min;
    max = s.max;
}

}  // namespace sl
