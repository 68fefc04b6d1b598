// Exact geometry tests on world-space collider shapes: ray entry (box, sphere, capsule), point
// containment and overlap between any two shapes (oriented boxes by separating axes). Plain
// functions on glm vectors; the physics world and the colliders call them.
#pragma once

#include "platform/physics/Physics.h"

namespace sl::geometry {

// First entry of the ray into the shape at t in [0, maxT]; a ray whose origin is strictly
// inside the shape does not hit it. `d` is unit length.
bool rayShape(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxT, float& t,
              Vec3& normal);
// True when p is inside or on the shape.
bool containsPoint(const ColliderShape& s, const Vec3& p);
// True when the two shapes share a point (touching counts).
bool overlap(const ColliderShape& a, const ColliderShape& b);

// Building blocks, exposed for tests.
Vec3 closestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
float pointBoxDistanceSq(const ColliderShape& box, const Vec3& p);
float segmentBoxDistanceSq(const ColliderShape& box, const Vec3& a, const Vec3& b);
bool boxesOverlap(const ColliderShape& a, const ColliderShape& b);
void computeBounds(ColliderShape& s);

}  // namespace sl::geometry
