// Box collider: an oriented box of `size` around `center`, scaled and turned with its object.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"

namespace sl {

// Supplies the two steps special to a box, shapeParams and computeShape, and leaves bounds, ray
// and point queries to the cached shape in Collider.
void BoxCollider::worldBounds(Vec3& min, Vec3& max) const {
    boundsOfShape(min, max);
}

bool BoxCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return intersectShape(ray, maxDistance, hit);
}

bool BoxCollider::contains(const Vec3& worldPoint) const {
    return containsShape(worldPoint);
}

// Collider compares these values to notice edits, so a field left out would leave the cached shape
// stale.
void BoxCollider::shapeParams(Params& out) const {
    out = {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

void BoxCollider::computeShape(ColliderShape& out) const {
    const Transform& t = transform();
    const glm::mat3 rot = glm::mat3_cast(t.rotation());
    out.kind = ColliderShape::Kind::Box;
    out.center = t.transformPoint(center);
    out.axis = {rot[0], rot[1], rot[2]};
    // Mirrored scales still give positive halves: size 2 at scale -3 gives 3.
    out.half = glm::abs(size * t.lossyScale()) * 0.5f;
}

}  // namespace sl
