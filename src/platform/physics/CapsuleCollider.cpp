// Capsule collider: a cylinder with round ends along one local axis (`direction`), `height`
// end to end and `radius` across; the radius scales with the larger of the other two axes.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"

namespace sl {

void CapsuleCollider::worldBounds(Vec3& min, Vec3& max) const {
    boundsOfShape(min, max);
}

bool CapsuleCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return intersectShape(ray, maxDistance, hit);
}

bool CapsuleCollider::contains(const Vec3& worldPoint) const {
    return containsShape(worldPoint);
}

void CapsuleCollider::shapeParams(Params& out) const {
    out = {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
}

void CapsuleCollider::computeShape(ColliderShape& out) const {
    const Transform& t = transform();
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 s = glm::abs(t.lossyScale());
    const glm::mat3 rot = glm::mat3_cast(t.rotation());
    float radial = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, s[i]);
    out.kind = ColliderShape::Kind::Capsule;
    out.center = t.transformPoint(center);
    out.radius = std::fabs(radius) * radial;
    const float halfHeight = std::max(std::fabs(height) * s[axis] * 0.5f, out.radius);
    const Vec3 along = rot[axis] * (halfHeight - out.radius);
    out.a = out.center - along;
    out.b = out.center + along;
}

}  // namespace sl
