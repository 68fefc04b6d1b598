// Notices of where colliders changed, which let callers keep ray results for places nothing
// touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/LevelFixture.h"
#include "platform/GameObject.h"

namespace sl::test {
namespace {

// Records the notices a physics world sends about changed colliders and asks whether they name the
// right layers and places. A listener appends each notice to a Heard; the test then changes the
// level, calls sync so that moves are taken in, and queries the record. The first test runs a
// table of single changes, each in a fresh level, and the second follows one tile through a far
// move, a small step and the listener's removal.
struct Heard {
    std::vector<PhysicsWorld::ColliderChange> changes;
    // Whether a notice on the mask's layers covers the point.
    bool covers(LayerMask mask, const Vec3& p) const {
        // One shared layer bit is enough, and the box's faces count as inside. A single notice has
        // to satisfy both the layers and the place; two notices cannot share the work.
        for (const auto& c : changes)
            if ((c.layers.bits & mask.bits) != 0 && c.min.x <= p.x && p.x <= c.max.x &&
                c.min.y <= p.y && p.y <= c.max.y && c.min.z <= p.z && p.z <= c.max.z)
                return true;
        return false;
    }
    bool any(LayerMask mask) const {
        for (const auto& c : changes)
            if ((c.layers.bits & mask.bits) != 0) return true;
        return false;
    }
};

TEST(ChangeNotice, EveryChangeOnTheLayersIsHeardWhereItHappened) {
    struct Case {
        const char* name;
        std::function<void(Level&, GameObject& tile, GameObject& wall)> act;
        bool tiles;        // heard on the tiles' layer
        Vec3 at{0, 0, 0};  // a point the tiles' notices cover
    };
    // The middle of the tile's box, which is 0.2 thick and hangs below the object's origin.
    const Vec3 tileAt(0, -0.1f, 0);
    const std::vector<Case> cases = {
        {"nothing", [](Level&, GameObject&, GameObject&) {}, false},
        {"a wall moves",
         [](Level&, GameObject&, GameObject& w) { w.transform().translate(Vec3(1, 0, 0)); }, false},
        {"a tile moves",
         [](Level&, GameObject& t, GameObject&) { t.transform().translate(Vec3(0, 0.1f, 0)); },
         true, Vec3(0, 0, 0)},
        {"a tile's parent turns",
         [](Level& lv, GameObject& t, GameObject&) {
             // The tile ends up 2 units to the arm's -x side, so a turn of 90 degrees about y
             // swings it to +z, from (0, 0, 0) to (2, 0, 2).
             GameObject& arm = lv.tw->createObject("Arm");
             arm.transform().setPosition(Vec3(2, 0, 0));
             t.transform().setParent(&arm.transform());
             // Takes in the new parent first, so that the turn is a change of its own.
             lv.physics.sync();
             arm.transform().setEulerAngles(Vec3(0, 90, 0));
         },
         true, Vec3(2, -0.1f, 2)},
        {"a tile is added",
         [](Level& lv, GameObject&, GameObject&) {
             lv.tile("N", {5, 0, 5});
         },
         true, Vec3(5, -0.1f, 5)},
        {"a tile's collider is disabled",
         [](Level&, GameObject& t, GameObject&) { t.getComponent<Collider>()->setEnabled(false); },
         true, tileAt},
        {"a tile is switched off", [](Level&, GameObject& t, GameObject&) { t.setActive(false); },
         true, tileAt},
        {"a tile is resized",
         [](Level&, GameObject& t, GameObject&) {
             // The old box reached 0.5 along x and z and the new one reaches 2, so the point at
             // 1.9 is covered only if the notice includes the new size.
             t.getComponent<BoxCollider>()->size = Vec3(4, 1, 4);
             t.getComponent<Collider>()->fieldsChanged();
         },
         true, Vec3(1.9f, 0, 1.9f)},
        {"a tile becomes a trigger",
         [](Level&, GameObject& t, GameObject&) {
             // Rays skip triggers unless asked for them, so this changes ray results although
             // nothing moves.
             t.getComponent<Collider>()->isTrigger = true;
             t.getComponent<Collider>()->fieldsChanged();
         },
         true, tileAt},
        {"a wall joins the tiles' layer",
         [](Level& lv, GameObject&, GameObject& w) { w.setLayer(lv.tileLayer); }, true,
         Vec3(0, 0.5f, 2)},
        {"a tile leaves it", [](Level&, GameObject& t, GameObject&) { t.setLayer(0); }, true,
         tileAt},
    };
    for (const Case& c : cases) {
        Heard heard;  // outlives the level, which is heard of as it goes
        Level lv;
        GameObject& tile = lv.tile("T", Vec3(0, 0, 0));
        GameObject& wall = lv.wall("W", Vec3(0, 0, 2));
        // Settles the level before the listener is added, to keep the building of the level out of
        // the record.
        lv.tw.step();
        lv.physics.addChangeListener(
            [&](const PhysicsWorld::ColliderChange& change) { heard.changes.push_back(change); });
        c.act(lv, tile, wall);
        lv.physics.sync();
        // Works both ways: a wall's move must not be reported on the tiles' layer, as callers
        // would drop results that still hold.
        EXPECT_EQ(heard.any(lv.tiles()), c.tiles) << c.name;
        if (c.tiles) {
            EXPECT_TRUE(heard.covers(lv.tiles(), c.at)) << c.name;
        }
    }
}

// A tile that moves far is heard of where it was and where it is, not on the way between.
TEST(ChangeNotice, AMoveIsHeardAtBothEndsAndAStepAsOnePlace) {
    Level lv;
    GameObject& t = lv.tile("T", Vec3(0, 0, 0));
    // The starting place has to be known to the physics world before the move can be reported as
    // leaving it.
    lv.tw.step();
    Heard heard;
    const int id = lv.physics.addChangeListener(
        [&](const PhysicsWorld::ColliderChange& change) { heard.changes.push_back(change); });
    t.transform().setPosition(Vec3(20, 0, 0));
    EXPECT_TRUE(heard.changes.empty()) << "moves are taken in by the next sync";
    lv.physics.sync();
    // The places left and reached must both be covered, while the point halfway must not: one box
    // around the whole move would needlessly touch everything between.
    EXPECT_TRUE(heard.covers(lv.tiles(), Vec3(0, -0.1f, 0)));
    EXPECT_TRUE(heard.covers(lv.tiles(), Vec3(20, -0.1f, 0)));
    EXPECT_FALSE(heard.covers(lv.tiles(), Vec3(10, -0.1f, 0)));
    heard.changes.clear();
    t.transform().translate(Vec3(0.25f, 0, 0));
    lv.physics.sync();
    // The step is shorter than the tile, so the old span 19.5 to 20.5 and the new one 19.75 to
    // 20.75 overlap and are reported as one. The points 19.6 and 20.7 below each lie in just one
    // of the two spans.
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_TRUE(heard.covers(lv.tiles(), Vec3(19.6f, -0.1f, 0)));
    EXPECT_TRUE(heard.covers(lv.tiles(), Vec3(20.7f, -0.1f, 0)));
    heard.changes.clear();
    lv.physics.removeChangeListener(id);
    t.getComponent<Collider>()->setEnabled(false);
    EXPECT_TRUE(heard.changes.empty()) << "a listener that left hears nothing";
}

}  // namespace
}  // namespace sl::test
