// Overlap tests between boxes, spheres and capsules, and the broadphase tree's invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "platform/Random.h"
#include "platform/physics/DynamicTree.h"
#include "platform/physics/Intersections.h"

namespace sl {
namespace {

// Checks the collision geometry without a physics world: shapes are built by hand and given
// straight to the overlap and distance functions, and the tree is filled with bare boxes. The
// three builders fill in a shape's fields and then compute its bounds, so a field changed
// afterwards would leave the bounds stale. Overlap answers are compared with a table of near
// misses and near hits, segment distances with dense sampling, and tree queries with a scan over
// all items.
ColliderShape box(Vec3 c, Vec3 half, Vec3 euler = Vec3(0)) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = c;
    s.half = half;
    const glm::mat3 r = glm::mat3_cast(fromEuler(euler));
    // The columns of the rotation matrix are the box's own x, y and z directions in world space.
    s.axis = {r[0], r[1], r[2]};
    geometry::computeBounds(s);
    return s;
}
ColliderShape sphere(Vec3 c, float r) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    geometry::computeBounds(s);
    return s;
}
// a and b are the centres of the round ends, so the capsule reaches r beyond each: ends at y = -1
// and 1 with r = 0.25 span -1.25 to 1.25.
ColliderShape capsule(Vec3 a, Vec3 b, float r) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    geometry::computeBounds(s);
    return s;
}

struct OverlapCase {
    const char* what;
    ColliderShape a, b;
    bool overlap;
};

TEST(Overlap, ShapePairs) {
    const Vec3 h(0.5f);
    // The pairs sit close to either side of contact, and exact contact counts as overlap. For the
    // turned box, the fixed box's corner lies 0.707 out along the diagonal; the turned face is at
    // 1.273 - 0.5 = 0.773 in the clear case and at 1.131 - 0.5 = 0.631 in the other. The crossed
    // ridges each reach 0.707, so they meet below a spacing of 1.414: 1.5 is apart and 1.38 is
    // not. The sphere off the corner is 0.3 * sqrt(3) = 0.52 away, just over its radius of 0.5.
    const OverlapCase cases[] = {
        {"boxes apart on x", box(Vec3(0), h), box(Vec3(1.1f, 0, 0), h), false},
        {"boxes overlapping", box(Vec3(0), h), box(Vec3(0.9f, 0.2f, 0), h), true},
        {"boxes touching faces", box(Vec3(0), h), box(Vec3(1, 0, 0), h), true},
        // Their bounds overlap but a turned box clears the corner.
        {"turned box clears corner", box(Vec3(0), h), box(Vec3(0.9f, 0.9f, 0), h, Vec3(0, 0, 45)),
         false},
        {"turned box into corner", box(Vec3(0), h), box(Vec3(0.8f, 0.8f, 0), h, Vec3(0, 0, 45)),
         true},
        // Ridges crossing at right angles: only the cross axis of two edges separates them.
        {"crossed edges apart", box(Vec3(0), h, Vec3(45, 0, 0)),
         box(Vec3(0, 1.5f, 0), h, Vec3(0, 0, 45)), false},
        {"crossed edges meet", box(Vec3(0), h, Vec3(45, 0, 0)),
         box(Vec3(0, 1.38f, 0), h, Vec3(0, 0, 45)), true},
        {"sphere off a box corner", box(Vec3(0), h), sphere(Vec3(0.8f, 0.8f, 0.8f), 0.5f), false},
        {"sphere on a box face", box(Vec3(0), h), sphere(Vec3(0.9f, 0, 0), 0.45f), true},
        {"sphere inside a box", box(Vec3(0), h), sphere(Vec3(0.1f), 0.1f), true},
        {"spheres apart", sphere(Vec3(0), 0.5f), sphere(Vec3(1.01f, 0, 0), 0.5f), false},
        {"spheres meet", sphere(Vec3(0), 0.5f), sphere(Vec3(0.99f, 0, 0), 0.5f), true},
        {"capsule beside a sphere", capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.25f),
         sphere(Vec3(0.6f, 0.5f, 0), 0.3f), false},
        {"capsule touching a sphere", capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.25f),
         sphere(Vec3(0.5f, 0.5f, 0), 0.3f), true},
        {"capsule end above a box", box(Vec3(0), h),
         capsule(Vec3(0.4f, 0.8f, 0), Vec3(0.4f, 2, 0), 0.25f), false},
        {"capsule end on a box", box(Vec3(0), h),
         capsule(Vec3(0.4f, 0.7f, 0), Vec3(0.4f, 2, 0), 0.25f), true},
        {"capsule across a box edge", box(Vec3(0), h, Vec3(0, 45, 0)),
         capsule(Vec3(-2, 0.6f, 0), Vec3(2, 0.6f, 0), 0.15f), true},
        {"capsule past a turned box", box(Vec3(0), h, Vec3(0, 45, 0)),
         capsule(Vec3(-2, 0, 0.9f), Vec3(2, 0, 0.9f), 0.15f), false},
        {"capsules crossing", capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.1f),
         capsule(Vec3(0, -1, 0.15f), Vec3(0, 1, 0.15f), 0.1f), true},
        {"capsules parallel apart", capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.1f),
         capsule(Vec3(-1, 0.21f, 0), Vec3(1, 0.21f, 0), 0.1f), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(geometry::overlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, also when the two are of
        // different kinds.
        EXPECT_EQ(geometry::overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Overlap, SegmentBoxDistanceMatchesDenseSampling) {
    Random rng(11);
    for (int i = 0; i < 200; ++i) {
        // Each single number fills all three coordinates, so these are cubes centred on the line x
        // = y = z, then turned about two axes.
        const ColliderShape b = box(Vec3(rng.range(-1.0f, 1.0f)), Vec3(rng.range(0.1f, 1.0f)),
                                    Vec3(rng.range(0.0f, 360.0f), rng.range(0.0f, 360.0f), 0));
        const Vec3 p(rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f));
        const Vec3 q(rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f));
        float sampled = 1e9f;
        // Walks the segment in 2000 equal steps, both ends included, and keeps the smallest
        // squared distance.
        for (int k = 0; k <= 2000; ++k)
            sampled =
                std::min(sampled, geometry::pointBoxDistanceSq(b, p + (q - p) * (k / 2000.0f)));
        const float found = geometry::segmentBoxDistanceSq(b, p, q);
        // A sample can never be nearer than the true minimum, so the computed distance may not
        // exceed the sampled one beyond rounding.
        EXPECT_LE(found, sampled + 1e-5f);
        // Roots are compared so that the tolerance is a length. The longest possible segment is
        // about 10.4, which puts samples 0.0052 apart and one within 0.0026 of the nearest point,
        // inside the 0.005 allowed.
        EXPECT_NEAR(std::sqrt(found), std::sqrt(sampled), 5e-3f);
    }
}

TEST(DynamicTree, StaysValidBalancedAndFindsWhatBruteForceFinds) {
    DynamicTree tree;
    Random rng(5);
    struct Item {
        int id;
        Aabb tight;
    };
    // The plain list the tree is checked against; it must gain, lose and move boxes in step with
    // the tree.
    std::vector<Item> items;
    const auto randomBox = [&] {
        const Vec3 c(rng.range(0.0f, 50.0f), rng.range(0.0f, 5.0f), rng.range(0.0f, 50.0f));
        const Vec3 e(rng.range(0.1f, 1.0f), rng.range(0.1f, 1.0f), rng.range(0.1f, 1.0f));
        return Aabb{c - e, c + e};
    };
    // Each round adds 50 boxes and removes 15, so the tree grows to 1,400 leaves while being
    // changed in all three ways.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 50; ++i) {
            const Aabb b = randomBox();
            items.push_back({tree.createProxy(b, nullptr), b});
        }
        for (int i = 0; i < 15 && !items.empty(); ++i) {
            // The index relies on the integer range leaving out its upper end.
            const size_t k = static_cast<size_t>(rng.range(0, static_cast<int>(items.size())));
            // The proxy goes first, because its id is lost once the item is erased.
            tree.destroyProxy(items[k].id);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
        }
        for (Item& it : items)
            if (rng.value() < 0.2f) {
                // About one item in five shifts by up to half a unit along x and z. Both corners
                // move alike, so its size stays, and the tree is given the shift along with the
                // new box.
                const Vec3 d(rng.range(-0.5f, 0.5f), 0, rng.range(-0.5f, 0.5f));
                it.tight = {it.tight.min + d, it.tight.max + d};
                tree.moveProxy(it.id, it.tight, d);
            }
        ASSERT_TRUE(tree.validate()) << "round " << round;
        // The tree's stored box may be larger than the item's but must never cut into it, or a
        // query could miss the item.
        for (const Item& it : items)
            ASSERT_TRUE(tree.fatBounds(it.id).contains(it.tight));
    }
    ASSERT_EQ(tree.leafCount(), static_cast<int>(items.size()));
    // About 1,000 leaves: a balanced tree is far shallower than a list.
    EXPECT_LE(tree.height(), 20);
    for (int q = 0; q < 100; ++q) {
        const Aabb box = randomBox();
        std::set<int> found, expected;
        tree.query(box, [&](int id, Collider*) { found.insert(id); });
        // Expected hits are judged by the tree's stored boxes, not the tight ones, since a query
        // may also report items whose larger box alone is touched. Comparing sets leaves the
        // visiting order free and catches both missed and surplus items.
        for (const Item& it : items)
            if (tree.fatBounds(it.id).overlaps(box)) expected.insert(it.id);
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace sl
