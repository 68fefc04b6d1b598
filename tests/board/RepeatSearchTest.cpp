// Searches reuse what their rays found around an option while nothing on the tile and wall
// layers changed; any change there must show in the next search.
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardSupport.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace sl::test {
namespace {

GameObject& wall(World& world, const Vec3& at) {
    GameObject& w = world.createObject("Wall");
    w.setLayer(world.layers().index("Blocker"));
    w.transform().setPosition(at);
    w.addComponent<BoxCollider>().size = Vec3(0.1f, 0.5f, 1);
    return w;
}

TEST(RepeatSearch, AChangeOnTheBoardShowsInTheNextSearch) {
    struct Row {
        const char* name;
        std::function<void(TestBoard&)> act;
        const char* expected;
    };
    const auto object = [](TestBoard& b, const char* id) -> GameObject& {
        return b(id)->gameObject();
    };
    const Row rows[] = {
        {"nothing", [](TestBoard&) {}, "s n/Walking g/Walking"},
        {"a wall goes up", [](TestBoard& b) { wall(b.world(), Vec3(0.5f, 0.25f, 0)); }, ""},
        {"the middle tile rises",
         [&](TestBoard& b) { object(b, "n").transform().translate(Vec3(0, 1, 0)); }, ""},
        {"the start tile moves off",
         [&](TestBoard& b) { object(b, "s").transform().translate(Vec3(0, 0, 3)); }, ""},
        {"the middle tile's collider is disabled",
         [&](TestBoard& b) { object(b, "n").getComponent<Collider>()->setEnabled(false); }, ""},
        {"the middle tile leaves the tile layer", [&](TestBoard& b) { object(b, "n").setLayer(0); },
         ""},
        {"the search stops seeing tiles",
         [](TestBoard& b) { b.pathfinder().waypointMask = LayerMask{}; }, ""},
    };
    for (const Row& r : rows) {
        TestBoard b(board({tile("s", 0, 0, 0), tile("n", 1, 0, 0), tile("g", 2, 0, 0)}));
        ASSERT_EQ(b.findPath("s", "g", 1), "s n/Walking g/Walking") << r.name;
        r.act(b);
        EXPECT_EQ(b.findPath("s", "g", 1), r.expected) << r.name;
    }
}

// The start's own collider plays no part in its rays: moving it without one changes nothing
// the physics world knows of, but the rays start elsewhere.
TEST(RepeatSearch, AnOptionThatMovedIsProbedAgain) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("n", 1, 0, 0), tile("g", 2, 0, 0)}));
    b("s")->gameObject().getComponent<Collider>()->setEnabled(false);
    ASSERT_EQ(b.findPath("s", "g", 1), "s n/Walking g/Walking");
    b("s")->transform().translate(Vec3(0, 0, 3));
    EXPECT_EQ(b.findPath("s", "g", 1), "");
}

TEST(RepeatSearch, AWallTakenDownOpensTheWayAgain) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("n", 1, 0, 0), tile("g", 2, 0, 0)}));
    GameObject& w = wall(b.world(), Vec3(1.5f, 0.25f, 0));
    ASSERT_EQ(b.findPath("s", "g", 1), "");
    b.world().destroy(w);
    b.world().step(1.0f / 60.0f);
    EXPECT_EQ(b.findPath("s", "g", 1), "s n/Walking g/Walking");
}

}  // namespace
}  // namespace sl::test
