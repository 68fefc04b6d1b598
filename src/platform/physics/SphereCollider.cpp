// Sphere collider: a ball of `radius` around `center`, scaled by the largest axis of its
// object's scale.
#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"

namespace sl {

void SphereCollider::worldBounds(Vec3& min, Vec3& max) const {
    boundsOfShape(min, max);
}

bool SphereCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return intersectShape(ray, maxDistance, hit);
}

bool SphereCollider::contains(const Vec3& worldPoint) const {
    return containsShape(worldPoint);
}

void SphereCollider::shapeParams(Params& out) const {
    out = {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

void SphereCollider::computeShape(ColliderShape& out) const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.lossyScale());
    out.kind = ColliderShape::Kind::Sphere;
    out.center = t.transformPoint(center);
    out.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
}

}  // namespace sl
