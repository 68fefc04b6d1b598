// Exact geometry tests on world-space collider shapes (rays, points, overlaps).
#include "platform/physics/Intersections.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sl::geometry {

namespace {

// Clips the ray against the three pairs of parallel faces in turn, keeping the latest entry and
// the earliest exit. The box is hit when entry still comes before exit after all three.
bool rayBox(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxT, float& t,
            Vec3& normal) {
    const Vec3 rel = o - s.center;
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec3& ax = s.axis[static_cast<size_t>(i)];
        const float e = glm::dot(ax, rel);
        const float f = glm::dot(ax, d);
        const float h = s.half[i];
        // Dividing by a near-zero f would give huge or undefined crossings, so a ray running along
        // the slab is only checked for lying between its faces.
        if (std::fabs(f) < 1e-12f) {
            if (e < -h || e > h) return false;  // parallel and outside this slab
            continue;
        }
        float t1 = (-h - e) / f;  // crossing of the face on the negative side
        float t2 = (h - e) / f;
        float sign = -1;
        // With h = 1, e = 3 and f = -1 the crossings come out as 4 and 2. The ray meets the
        // positive face first, so they are swapped and the normal points along +axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        // The last slab entered is the face where the ray really gets into the box, so its axis
        // and sign give the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Entry behind the origin means the origin is inside (or the box is behind).
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxT) return false;
    t = tEnter;
    normal = s.axis[static_cast<size_t>(enterAxis)] * enterSign;
    return true;
}

// Entry into a sphere for an origin outside or on it.
bool raySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float maxT, float& t) {
    // Solves t² + 2bt + cc = 0, which relies on d being unit length. From 3 units away, aimed at
    // the centre of a sphere of radius 1: b = -3, cc = 8, disc = 1 and t = 2.
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;  // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    // The clamp absorbs a slightly negative root for an origin on the surface. It would also turn
    // an origin inside into a hit at 0, so both callers rule that case out first.
    const float tt = std::max(0.0f, -b - std::sqrt(disc));
    if (tt > maxT) return false;
    t = tt;
    return true;
}

// The first entry into a capsule is the earliest of the entries into its side surface and into the
// spheres at the two ends.
bool rayCapsule(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxT, float& t,
                Vec3& normal) {
    const float r = s.radius;
    const Vec3 onAxis = closestOnSegment(s.a, s.b, o);
    if (glm::dot(o - onAxis, o - onAxis) < r * r) return false;  // origin inside
    float best = INFINITY;
    Vec3 bestNormal(0);
    const Vec3 ba = s.b - s.a;
    const float baba = glm::dot(ba, ba);
    if (baba > 1e-12f) {
        // Lateral surface of the cylinder around the core segment.
        const Vec3 oa = o - s.a;
        // The products set up a quadratic for the distance to the core's infinite line, multiplied
        // through by baba to avoid a division. For a core from (0,0,0) to (0,2,0), radius 1, and a
        // ray from (-3,1,0) along +x: qa = 4, qb = -12, qc = 32, h = 16 and tc = 2.
        const float bard = glm::dot(ba, d);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(d, oa);
        const float oaoa = glm::dot(oa, oa);
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        // qa falls to zero when the ray runs parallel to the core. It can then enter only through
        // an end sphere, which the loop below covers.
        if (qa > 1e-12f && h >= 0) {
            const float tc = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + tc * bard;
            // y is the position along the core scaled by baba, so 0 and baba are its ends. Beyond
            // them the infinite cylinder is not part of the capsule.
            if (tc >= 0 && tc <= maxT && y > 0 && y < baba) {
                best = tc;
                const Vec3 p = o + d * tc;
                bestNormal = glm::normalize(p - (s.a + ba * (y / baba)));
            }
        }
    }
    for (const Vec3& end : {s.a, s.b}) {
        float ts;
        // ts is set only when raySphere succeeds, so the order of the two conditions matters.
        if (raySphere(end, r, o, d, maxT, ts) && ts < best) {
            best = ts;
            const Vec3 n = o + d * ts - end;
            const float len = glm::length(n);
            // With a zero radius the hit point can coincide with the end, leaving no direction to
            // normalize. The normal then faces back along the ray.
            bestNormal = len > 0 ? n / len : -d;
        }
    }
    if (best > maxT) return false;
    t = best;
    normal = bestNormal;
    return true;
}

// Point of the box (in world space) closest to p.
Vec3 closestOnBox(const ColliderShape& box, const Vec3& p) {
    // Clamps the offset from the centre along each box axis and rebuilds the point from the
    // clamped parts. A point inside the box comes back as itself, up to rounding, so its distance
    // is about zero.
    const Vec3 rel = p - box.center;
    Vec3 q = box.center;
    for (size_t i = 0; i < 3; ++i) {
        const float e = std::clamp(glm::dot(rel, box.axis[i]), -box.half[static_cast<int>(i)],
                                   box.half[static_cast<int>(i)]);
        q += box.axis[i] * e;
    }
    return q;
}

float distSq(const Vec3& a, const Vec3& b) {
    return glm::dot(a - b, a - b);
}

bool sphereLike(const ColliderShape& s) {
    return s.kind != ColliderShape::Kind::Box;
}

}  // namespace

Vec3 closestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment shrunk to a point has no direction to project on, and the division below would
    // fail.
    if (len2 <= 1e-20f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Finds the parameters s and t, each in [0, 1], of the closest points on the two segments.
// Segments of almost no length are handled as points first, since a and e are used as divisors.
float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float eps = 1e-20f;
    float s, t;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            t = 0;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish. Any s can then serve as a start, as t is
            // derived from it and s is corrected if t leaves its range.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                // Once t is pinned to an end, s must be found again for that end. For
                // (0,0,0)-(2,0,0) and (5,1,0)-(3,1,0), s starts at 0 and t comes out as 2.5.
                // Pinning t to 1 moves s to 1, for a squared distance of 2.
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return distSq(p1 + d1 * s, p2 + d2 * t);
}

float pointBoxDistanceSq(const ColliderShape& box, const Vec3& p) {
    return distSq(p, closestOnBox(box, p));
}

float segmentBoxDistanceSq(const ColliderShape& box, const Vec3& a, const Vec3& b) {
    // The distance from a convex set is convex along the segment: a golden-section search
    // finds its minimum.
    const auto f = [&](float t) { return pointBoxDistanceSq(box, a + (b - a) * t); };
    // The inverse golden ratio satisfies g² = 1 - g, so one inner sample of the old bracket lands
    // where the shrunken one needs it. Each round costs a single new evaluation, and about 34
    // rounds bring the bracket under 1e-7.
    const float g = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
        // Convexity puts a minimum at or left of x2 when f1 <= f2, so the part beyond x2 can go.
        // Equal values, as when both samples lie inside the box, are covered too.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search samples only inner points, so the ends are tested as well for a minimum that lies
    // exactly on one.
    return std::min({f1, f2, f(0), f(1)});
}

bool boxesOverlap(const ColliderShape& A, const ColliderShape& B) {
    // Separating axes: the three faces of each box and the nine edge cross products.
    float R[3][3], AbsR[3][3];
    // The padding only enlarges the projected radii, so a borderline pair counts as overlapping
    // rather than separated.
    const float eps = 1e-6f;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + eps;  // near-parallel edges give a zero cross axis
        }
    const Vec3 tw = B.center - A.center;
    // The offset between the centres is expressed in A's axes, the frame that all the tests below
    // work in.
    const float t[3] = {glm::dot(tw, A.axis[0]), glm::dot(tw, A.axis[1]), glm::dot(tw, A.axis[2])};
    const float a[3] = {A.half.x, A.half.y, A.half.z};
    const float b[3] = {B.half.x, B.half.y, B.half.z};
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        // The boxes are apart on an axis when the centres' distance exceeds the sum of both
        // projected half sizes. For aligned boxes of half size 1, centres 3 apart are separated,
        // while 2 apart are not.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        const float rb = b[j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // A's axis i crossed with B's axis j is perpendicular to both, so only the other two half
        // extents of each box add to its radius. The axis is not normalized, which is harmless
        // because both sides of the comparison scale alike.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

// Derives min and max from the other fields, so it must run after those are final.
void computeBounds(ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Each world extent sums the absolute parts of the three scaled axes. A box of half
            // size 1 turned 45 degrees about z reaches about 1.414 along x and y.
            Vec3 ext(0);
            for (size_t i = 0; i < 3; ++i)
                ext += glm::abs(s.axis[i]) * s.half[static_cast<int>(i)];
            s.min = s.center - ext;
            s.max = s.center + ext;
            break;
        }
        case ColliderShape::Kind::Sphere:
            s.min = s.center - Vec3(s.radius);
            s.max = s.center + Vec3(s.radius);
            break;
        case ColliderShape::Kind::Capsule:
            s.min = glm::min(s.a, s.b) - Vec3(s.radius);
            s.max = glm::max(s.a, s.b) + Vec3(s.radius);
            break;
    }
}

bool rayShape(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxT, float& t,
              Vec3& normal) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return rayBox(s, o, d, maxT, t, normal);
        case ColliderShape::Kind::Sphere: {
            // raySphere would report an origin inside as a hit at distance 0, so it is rejected
            // here. An origin exactly on the surface goes on.
            if (distSq(o, s.center) < s.radius * s.radius) return false;
            if (!raySphere(s.center, s.radius, o, d, maxT, t)) return false;
            const Vec3 n = o + d * t - s.center;
            const float len = glm::length(n);
            normal = len > 0 ? n / len : -d;
            return true;
        }
        case ColliderShape::Kind::Capsule:
            return rayCapsule(s, o, d, maxT, t, normal);
    }
    return false;
}

bool containsPoint(const ColliderShape& s, const Vec3& p) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 rel = p - s.center;
            // The point is inside when its offset along every box axis stays within the half
            // extent. The faces count as inside.
            for (size_t i = 0; i < 3; ++i)
                if (std::fabs(glm::dot(rel, s.axis[i])) > s.half[static_cast<int>(i)]) return false;
            return true;
        }
        case ColliderShape::Kind::Sphere:
            return distSq(p, s.center) <= s.radius * s.radius;
        case ColliderShape::Kind::Capsule:
            return distSq(p, closestOnSegment(s.a, s.b, p)) <= s.radius * s.radius;
    }
    return false;
}

bool overlap(const ColliderShape& a, const ColliderShape& b) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return boxesOverlap(a, b);
    // A sphere is a capsule whose segment is a point.
    const auto segA = [](const ColliderShape& s) { return s.kind == K::Capsule ? s.a : s.center; };
    const auto segB = [](const ColliderShape& s) { return s.kind == K::Capsule ? s.b : s.center; };
    // Two round shapes overlap when their cores come within the sum of the radii. Comparing
    // squares spares a root.
    if (sphereLike(a) && sphereLike(b)) {
        const float r = a.radius + b.radius;
        return segmentSegmentDistanceSq(segA(a), segB(a), segA(b), segB(b)) <= r * r;
    }
    // Exactly one of the two is a box here, so the arguments are sorted by role and their order
    // does not matter.
    const ColliderShape& box = a.kind == K::Box ? a : b;
    const ColliderShape& round = a.kind == K::Box ? b : a;
    const float r2 = round.radius * round.radius;
    // A sphere needs one closest-point test, while a capsule has to search along its core.
    if (round.kind == K::Sphere) return pointBoxDistanceSq(box, round.center) <= r2;
    return segmentBoxDistanceSq(box, round.a, round.b) <= r2;
}

}  // namespace sl::geometry
