// Ray queries against a small level of tiles and walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/Random.h"
#include "platform/physics/RayTree.h"

namespace sl::test {
namespace {

const Vec3 kDown(0, -1, 0);

TEST(Raycast, DownwardProbeFindsTheTileTopAtItsOrigin) {
    Level lv;
    GameObject& a = lv.tile("A", Vec3(0, 0, 0));
    lv.tile("B", Vec3(1, 0, 0));
    lv.tile("High", Vec3(2, 1, 0));
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    EXPECT_EQ(hit.gameObject, &a);
    EXPECT_EQ(hit.collider, a.getComponent<Collider>());
    EXPECT_NEAR(hit.distance, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // From the tile beside the high one, the 0.4 probe at the low height misses it.
    EXPECT_FALSE(lv.physics.raycast(Vec3(2, 0.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    EXPECT_TRUE(lv.physics.raycast(Vec3(2, 1.25f, 0), kDown, hit, 0.4f, lv.tiles()));
}

TEST(Raycast, NearestOfSeveralAndAllHitsInDistanceOrder) {
    Level lv;
    // Walls across the +z line at z = 3.5, 1.5, 2.5 (created out of order).
    lv.wall("W3", Vec3(0, 0, 3.5f));
    lv.wall("W1", Vec3(0, 0, 1.5f));
    lv.wall("W2", Vec3(0, 0, 2.5f));
    lv.wall("Aside", Vec3(3, 0, 2));
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.25f, 0), Vec3(0, 0, 1), hit, 10, lv.walls()));
    EXPECT_EQ(hit.gameObject->name(), "W1");
    EXPECT_NEAR(hit.distance, 1.45f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    const auto all = lv.physics.raycastAll(Vec3(0, 0.25f, 0), Vec3(0, 0, 1), 10, lv.walls());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name(), "W1");
    EXPECT_EQ(all[1].gameObject->name(), "W2");
    EXPECT_EQ(all[2].gameObject->name(), "W3");
    EXPECT_NEAR(all[2].distance, 3.45f, 1e-5f);
    // A shorter ray stops among them.
    EXPECT_EQ(lv.physics.raycastAll(Vec3(0, 0.25f, 0), Vec3(0, 0, 1), 2.5f, lv.walls()).size(), 2u);
}

TEST(Raycast, LayerMaskChoosesWhatIsHit) {
    Level lv;
    lv.tile("T", Vec3(0, 0, 0));
    lv.wall("W", Vec3(0, 0, 0.5f));
    RaycastHit hit;
    const Vec3 o(0, 0.25f, -1);
    const Vec3 slanted = glm::normalize(Vec3(0, -0.25f, 1.5f));
    EXPECT_FALSE(lv.physics.raycast(o, Vec3(0, 0, 1), hit, 5, lv.tiles()));
    ASSERT_TRUE(lv.physics.raycast(o, Vec3(0, 0, 1), hit, 5, lv.walls()));
    EXPECT_EQ(hit.gameObject->name(), "W");
    ASSERT_TRUE(lv.physics.raycast(o, slanted, hit, 5, lv.tiles()));
    EXPECT_EQ(hit.gameObject->name(), "T");
    EXPECT_FALSE(lv.physics.raycast(o, Vec3(0, 0, 1), hit, 5, LayerMask{}));
    // Changing the object's layer takes effect for the next query.
    lv.tw->find("W")->setLayer(lv.tileLayer);
    ASSERT_TRUE(lv.physics.raycast(o, Vec3(0, 0, 1), hit, 5, lv.tiles()));
    EXPECT_EQ(hit.gameObject->name(), "W");
}

// Enough colliders that the rays go through the tree, which passes by subtrees without the
// ray's layers: a layer change must still count for the next ray, and so must a new wall.
TEST(Raycast, LayerChangesCountInsideTheRayTree) {
    Level lv;
    std::vector<GameObject*> row;
    for (int x = 0; x < 40; ++x)
        row.push_back(&lv.tile("T" + std::to_string(x), Vec3(x, 0, 0)));
    RaycastHit hit;
    const Vec3 down(0, -1, 0);
    const Vec3 above(17, 0.25f, 0);
    ASSERT_TRUE(lv.physics.raycast(above, down, hit, 0.4f, lv.tiles()));
    EXPECT_FALSE(lv.physics.raycast(above, down, hit, 0.4f, lv.walls()));
    EXPECT_FALSE(lv.physics.raycast(Vec3(17, 0.5f, -1), Vec3(0, 0, 1), hit, 2, lv.walls()));

    row[17]->setLayer(lv.wallLayer);
    ASSERT_TRUE(lv.physics.raycast(above, down, hit, 0.4f, lv.walls()));
    EXPECT_EQ(hit.gameObject, row[17]);
    EXPECT_FALSE(lv.physics.raycast(above, down, hit, 0.4f, lv.tiles()));
    row[17]->setLayer(lv.tileLayer);
    EXPECT_FALSE(lv.physics.raycast(above, down, hit, 0.4f, lv.walls()));
    ASSERT_TRUE(lv.physics.raycast(above, down, hit, 0.4f, lv.tiles()));
    EXPECT_EQ(hit.gameObject, row[17]);

    lv.wall("W", Vec3(17, 0, -0.5f));
    ASSERT_TRUE(lv.physics.raycast(Vec3(17, 0.5f, -1), Vec3(0, 0, 1), hit, 2, lv.walls()));
    EXPECT_EQ(hit.gameObject->name(), "W");
}

TEST(Raycast, OriginInsideAColliderDoesNotReportIt) {
    Level lv;
    lv.wall("Thick", Vec3(0, 0, 0)).getComponent<BoxCollider>()->size = Vec3(1, 1, 1);
    lv.wall("Behind", Vec3(0, 0, 2));
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls()));
    EXPECT_EQ(hit.gameObject->name(), "Behind");
    const auto all = lv.physics.raycastAll(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), 5, lv.walls());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject->name(), "Behind");
    // Starting on its face and heading in does count, at distance 0.
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.5f, -0.5f), Vec3(0, 0, 1), hit, 5, lv.walls()));
    EXPECT_EQ(hit.gameObject->name(), "Thick");
    EXPECT_NEAR(hit.distance, 0.0f, 1e-6f);
}

TEST(Raycast, HitsAtExactlyTheRayLengthCount) {
    Level lv;
    GameObject& moved = lv.tile("Moved", Vec3(0, 0, 0));
    lv.wall("Turned", Vec3(5, 0, 0), 90);  // face now looks along x, at x = 5 +- 0.05
    struct Case {
        Vec3 origin, dir;
        float exact;
    };
    moved.transform().setPosition(Vec3(0.3f, 0.7f, 0.1f));
    const Case cases[] = {
        {Vec3(0.3f, 0.95f, 0.1f), kDown, 0.25f},
        {Vec3(0.1f, 1.1f, 0.4f), kDown, 0.4f},
        {Vec3(3.95f, 0.5f, 0), Vec3(1, 0, 0), 1.0f},
        {Vec3(6.05f, 0.5f, 0.2f), Vec3(-1, 0, 0), 1.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_TRUE(lv.physics.raycast(c.origin, c.dir, hit, c.exact, LayerMask::all()))
            << c.origin.x << " " << c.origin.y;
        EXPECT_NEAR(hit.distance, c.exact, 1e-5f);
        EXPECT_FALSE(lv.physics.raycast(c.origin, c.dir, hit, c.exact - 0.001f, LayerMask::all()));
        EXPECT_EQ(lv.physics.raycastAll(c.origin, c.dir, c.exact, LayerMask::all()).size(), 1u);
    }
}

TEST(Raycast, CollidersFollowMovedTurnedAndScaledParents) {
    Level lv;
    GameObject& platform = lv.tw->createObject("Platform");
    GameObject& t = lv.tile("OnPlatform", Vec3(1, 0, 0), &platform.transform());
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(1, 0.25f, 0), kDown, hit, 0.4f, lv.tiles()));

    // Moved: the query right after the move sees it (no frame in between).
    platform.transform().setPosition(Vec3(0, 2, 0));
    EXPECT_FALSE(lv.physics.raycast(Vec3(1, 0.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    ASSERT_TRUE(lv.physics.raycast(Vec3(1, 2.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    EXPECT_EQ(hit.gameObject, &t);

    // Turned by 90 degrees about y: the child at local +x goes to world -z.
    platform.transform().setEulerAngles(Vec3(0, 90, 0));
    EXPECT_FALSE(lv.physics.raycast(Vec3(1, 2.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 2.25f, -1), kDown, hit, 0.4f, lv.tiles()));

    // Rolled onto its side about z: the tile (now at (0, 3, 0)) has its top facing -x.
    platform.transform().setEulerAngles(Vec3(0, 0, 90));
    ASSERT_TRUE(lv.physics.raycast(Vec3(-1, 3, 0), Vec3(1, 0, 0), hit, 2, lv.tiles()));
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    // Scaled by 2: the tile is 2 wide at local x 1 -> world x 2, and 0.4 thick.
    platform.transform().setEulerAngles(Vec3(0, 0, 0));
    platform.transform().setLocalScale(Vec3(2, 2, 2));
    ASSERT_TRUE(lv.physics.raycast(Vec3(2.9f, 2.25f, 0.9f), kDown, hit, 0.4f, lv.tiles()));
    EXPECT_FALSE(lv.physics.raycast(Vec3(3.1f, 2.25f, 0), kDown, hit, 0.4f, lv.tiles()));
    ASSERT_TRUE(lv.physics.raycast(Vec3(2, 1, 0), Vec3(0, 1, 0), hit, 2, lv.tiles()));
    EXPECT_NEAR(hit.distance, 0.6f, 1e-5f);  // bottom face at 2 - 0.4
}

TEST(Raycast, RotatedWallIsHitOnItsTurnedFace) {
    Level lv;
    lv.wall("Diagonal", Vec3(0, 0, 2), 45);
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls()));
    // The front face is 0.05 in front of the centre along the wall's normal (sin 45, 0, cos 45).
    EXPECT_NEAR(hit.distance, 2 - 0.05f / std::cos(45 * kDegToRad), 1e-5f);
    EXPECT_NEAR(hit.normal.x, -std::sin(45 * kDegToRad), 1e-5f);
    EXPECT_NEAR(hit.normal.z, -std::cos(45 * kDegToRad), 1e-5f);
    // Beyond its reach along x the ray passes by.
    EXPECT_FALSE(lv.physics.raycast(Vec3(0.5f, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls()));
}

TEST(Raycast, TriggersAreSkippedUnlessAsked) {
    Level lv;
    GameObject& w = lv.wall("Volume", Vec3(0, 0, 1));
    w.getComponent<BoxCollider>()->isTrigger = true;
    RaycastHit hit;
    EXPECT_FALSE(lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls()));
    EXPECT_TRUE(lv.physics.raycastAll(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), 5, lv.walls()).empty());
    EXPECT_TRUE(lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls(), true));
}

TEST(Raycast, DisabledCollidersAndInactiveObjectsAreNotHit) {
    Level lv;
    GameObject& w = lv.wall("W", Vec3(0, 0, 1));
    auto* box = w.getComponent<BoxCollider>();
    RaycastHit hit;
    const auto probe = [&] {
        return lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 5, lv.walls());
    };
    EXPECT_TRUE(probe());
    box->setEnabled(false);
    EXPECT_FALSE(probe());
    box->setEnabled(true);
    EXPECT_TRUE(probe());
    w.setActive(false);
    EXPECT_FALSE(probe());
    w.setActive(true);
    EXPECT_TRUE(probe());
    lv.tw->destroyImmediate(w);
    EXPECT_FALSE(probe());
    EXPECT_EQ(lv.physics.colliderCount(), 0);
}

TEST(Raycast, SpheresAndCapsules) {
    Level lv;
    GameObject& s = lv.tw->createObject("Ball");
    s.transform().setPosition(Vec3(0, 0, 3));
    s.addComponent<SphereCollider>().radius = 0.5f;
    GameObject& c = lv.tw->createObject("Pill");
    c.transform().setPosition(Vec3(2, 0, 0));
    auto& cap = c.addComponent<CapsuleCollider>();
    cap.radius = 0.25f;
    cap.height = 2;
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit, 5, LayerMask::all()));
    EXPECT_EQ(hit.gameObject, &s);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    // The capsule's side, its round top, and nothing above it.
    ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.5f, 0), Vec3(1, 0, 0), hit, 5, LayerMask::all()));
    EXPECT_NEAR(hit.distance, 1.75f, 1e-5f);
    ASSERT_TRUE(lv.physics.raycast(Vec3(2, 3, 0), kDown, hit, 5, LayerMask::all()));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(lv.physics.raycast(Vec3(0, 1.2f, 0), Vec3(1, 0, 0), hit, 5, LayerMask::all()));
    // Lying along z after a turn about x.
    c.transform().setEulerAngles(Vec3(90, 0, 0));
    ASSERT_TRUE(lv.physics.raycast(Vec3(2, 3, 0.9f), kDown, hit, 5, LayerMask::all()));
    EXPECT_NEAR(hit.distance, 2.8f, 1e-5f);  // on the round end: 3 - sqrt(0.25² - 0.15²)
    // Inside the ball: not reported.
    EXPECT_FALSE(lv.physics.raycast(Vec3(0, 0, 3), Vec3(0, 0, 1), hit, 5, LayerMask::all()));
}

// Movers wander and turn, some jump across the level, some are switched off and on, and rays
// are cast between those changes, with and without a frame in between.
TEST(Raycast, TreeAgreesWithBruteForceWhileCollidersMove) {
    Level lv;
    Random rng(7);
    std::vector<GameObject*> movers;
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            GameObject& t = lv.tile("T", Vec3(x, (x * 7 + z * 3) % 3, z));
            if ((x + z) % 5 == 0) movers.push_back(&t);
        }
    for (int i = 0; i < 60; ++i)
        lv.wall("W", Vec3(rng.range(0.0f, 20.0f), 0, rng.range(0.0f, 20.0f)),
                rng.range(0.0f, 360.0f));
    int hits = 0;
    for (int frame = 0; frame < 30; ++frame) {
        for (GameObject* m : movers) {
            m->transform().translate(Vec3(rng.range(-0.3f, 0.3f), rng.range(-0.1f, 0.1f), 0));
            m->transform().setEulerAngles(Vec3(0, rng.range(0.0f, 360.0f), 0));
        }
        for (int j = 0; j < 8; ++j) {
            GameObject* m =
                movers[static_cast<size_t>(rng.range(0, static_cast<int>(movers.size())))];
            if (j % 2)
                m->getComponent<BoxCollider>()->setEnabled(
                    !m->getComponent<BoxCollider>()->enabled());
            else
                m->transform().setPosition(Vec3(rng.range(0.0f, 20.0f), 1, rng.range(0.0f, 20.0f)));
        }
        for (int r = 0; r < 200; ++r) {
            if (r == 100) movers[static_cast<size_t>(frame)]->transform().translate(Vec3(8, 0, 0));
            const Vec3 o(rng.range(-2.0f, 22.0f), rng.range(-1.0f, 4.0f), rng.range(-2.0f, 22.0f));
            Vec3 d(rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f));
            if (glm::length(d) < 0.1f) continue;
            const float len = rng.range(0.2f, 30.0f);
            const LayerMask mask = r % 3 == 0 ? lv.walls() : LayerMask::all();
            RaycastHit a, b;
            const bool ha = lv.physics.raycast(o, d, a, len, mask);
            const bool hb = lv.physics.raycastBruteForce(o, d, b, len, mask);
            ASSERT_EQ(ha, hb) << "frame " << frame << " ray " << r;
            if (ha) {
                ++hits;
                EXPECT_EQ(a.collider, b.collider);
                EXPECT_FLOAT_EQ(a.distance, b.distance);
            }
            const auto all = lv.physics.raycastAll(o, d, len, mask);
            ASSERT_EQ(all.empty(), !ha);
            if (ha) {
                EXPECT_EQ(all.front().collider, a.collider);
            }
            EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                                       [](auto& x, auto& y) { return x.distance < y.distance; }));
        }
        lv.tw.step();
    }
    EXPECT_GT(hits, 500);  // the rays did meet the level
}

// Short rays go through the cell grid: they must give what testing every collider gives, on
// cell edges, for colliders that move within and out of their cells, and for thin, huge,
// round, disabled and relayered ones.
TEST(Raycast, ShortRaysAgreeWithBruteForce) {
    Level lv;
    Random rng(11);
    std::vector<GameObject*> movers;
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) {
            GameObject& t = lv.tile("T", Vec3(x, (x + 2 * z) % 3, z));
            t.getComponent<BoxCollider>()->size = Vec3(1, 0.5f, 1);  // exactly a cell wide
            t.getComponent<BoxCollider>()->center = Vec3(0, -0.25f, 0);
            if ((x * 5 + z) % 7 == 0) movers.push_back(&t);
        }
    for (int i = 0; i < 20; ++i)
        lv.wall("W", Vec3(rng.range(0, 12), 0, rng.range(0, 12)) + Vec3(0.5f, 0, 0),
                static_cast<float>(90 * rng.range(0, 4)));
    GameObject& ground = lv.tile("Ground", Vec3(5, -2, 5));
    ground.getComponent<BoxCollider>()->size = Vec3(40, 0.5f, 40);
    GameObject& sliver = lv.tile("Sliver", Vec3(3.5f, 0.5f, 3));
    sliver.getComponent<BoxCollider>()->size = Vec3(1e-5f, 1, 1);
    GameObject& ball = lv.tile("Ball", Vec3(6, 1.5f, 6));
    ball.getComponent<BoxCollider>()->setEnabled(false);
    ball.addComponent<SphereCollider>().radius = 0.4f;
    const Vec3 axes[6] = {Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                          Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    int hits = 0;
    for (int frame = 0; frame < 20; ++frame) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Transform& t = movers[i]->transform();
            if (i % 3 == 0) t.translate(Vec3(rng.range(-0.05f, 0.05f), 0, 0));  // within its cell
            if (i % 3 == 1 && frame % 4 == 0) t.translate(Vec3(0, 0, 1));  // into the next cell
        }
        GameObject* flip = movers[static_cast<size_t>(frame) % movers.size()];
        if (frame % 5 == 0) flip->getComponent<BoxCollider>()->setEnabled(false);
        if (frame % 5 == 2) flip->getComponent<BoxCollider>()->setEnabled(true);
        if (frame % 6 == 3)
            flip->setLayer(flip->layer() == lv.tileLayer ? lv.wallLayer : lv.tileLayer);
        for (int r = 0; r < 300; ++r) {
            // Origins on whole and half units, as the route search casts them, and anywhere.
            Vec3 o(rng.range(-1, 13), rng.range(-1, 3), rng.range(-1, 13));
            if (r % 3 == 0) o += Vec3(0.5f, 0.25f, 0.5f);
            if (r % 3 == 1)
                o = Vec3(rng.range(-1.0f, 13.0f), rng.range(-1.0f, 3.0f), rng.range(-1.0f, 13.0f));
            Vec3 d = axes[r % 6];
            if (r % 4 == 3)
                d = Vec3(rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f));
            if (glm::length(d) < 0.1f) continue;
            const float len = r % 5 == 0 ? 1.0f : (r % 5 == 1 ? 0.4f : rng.range(0.0f, 2.2f));
            const LayerMask mask = r % 2 ? lv.tiles() : LayerMask::all();
            RaycastHit a, b;
            const bool ha = lv.physics.raycast(o, d, a, len, mask);
            const bool hb = lv.physics.raycastBruteForce(o, d, b, len, mask);
            ASSERT_EQ(ha, hb) << "frame " << frame << " ray " << r;
            if (ha) {
                ++hits;
                EXPECT_EQ(a.collider, b.collider) << "frame " << frame << " ray " << r;
                EXPECT_EQ(a.distance, b.distance);
            }
        }
        lv.tw.step();
    }
    EXPECT_GT(hits, 500);
}

// Reading a collider's bounds brings its shape up to date; the physics world must still see
// that it moved.
TEST(Raycast, AMoveSeenFirstThroughTheBoundsStillReachesTheQueries) {
    for (const float length : {0.4f, 30.0f}) {  // the cell grid and the ray tree
        Level lv;
        GameObject& t = lv.tile("T", Vec3(0, 0, 0));
        lv.tile("Other", Vec3(8, 0, 8));
        RaycastHit hit;
        ASSERT_TRUE(lv.physics.raycast(Vec3(0, 0.25f, 0), kDown, hit, length, lv.tiles()));
        lv.tw.step();
        t.transform().setPosition(Vec3(3, 0, 0));
        Vec3 lo, hi;
        t.getComponent<Collider>()->worldBounds(lo, hi);
        EXPECT_FLOAT_EQ(lo.x, 2.5f);
        ASSERT_TRUE(lv.physics.raycast(Vec3(3, 0.25f, 0), kDown, hit, length, lv.tiles()))
            << length;
        EXPECT_EQ(hit.gameObject, &t);
        EXPECT_FALSE(lv.physics.raycast(Vec3(0, 0.25f, 0), kDown, hit, length, lv.tiles()));
    }
}

// Two tiles side by side: a ray along their shared face meets both at once, and the older one
// is reported whichever way the ray runs.
TEST(Raycast, ShortRayAlongASharedFaceGoesToTheOlderCollider) {
    Level lv;
    GameObject& older = lv.tile("Older", Vec3(0, 0, 0));
    GameObject& newer = lv.tile("Newer", Vec3(1, 0, 0));
    for (const Vec3& d : {Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
        RaycastHit hit;
        const Vec3 o = Vec3(0.5f, -0.1f, 0) - d;
        ASSERT_TRUE(lv.physics.raycast(o, d, hit, 1.0f, lv.tiles()));
        EXPECT_EQ(hit.gameObject, &older);
        EXPECT_NE(hit.gameObject, &newer);
        EXPECT_FLOAT_EQ(hit.distance, 0.5f);
    }
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(RayTree, BoxesHoldTheirCollidersAfterRefitsAndRemovals) {
    Level lv;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 70; ++i)
        colliders.push_back(lv.tile("T", Vec3(i % 9, i % 3, i / 9)).getComponent<Collider>());
    RayTree tree;
    tree.build(colliders);
    ASSERT_EQ(tree.leafCount(), colliders.size());
    EXPECT_TRUE(tree.validate());
    for (size_t i = 0; i < colliders.size(); i += 3) {
        colliders[i]->transform().translate(Vec3(0.7f, -0.4f, 0.2f));
        tree.updateShape(i, colliders[i]->shape());
    }
    EXPECT_TRUE(tree.validate());
    tree.removeLeaf(1);
    EXPECT_TRUE(tree.validate());
    EXPECT_EQ(tree.removedCount(), 1u);
    // Rays see what is left: the removed tile is gone, a refitted one is found where it went.
    int removedHits = 0;
    tree.raycast(colliders[1]->shape().center + Vec3(0, 2, 0), Vec3(0, -1, 0), 100,
                 [&](const RayTree::Leaf& leaf, float t) {
                     removedHits += leaf.collider == colliders[1];
                     return t;
                 });
    EXPECT_EQ(removedHits, 0);
    const Vec3 moved = colliders[3]->shape().center;
    bool found = false;
    tree.raycast(moved + Vec3(0, 2, 0), Vec3(0, -1, 0), 3, [&](const RayTree::Leaf& leaf, float t) {
        found |= leaf.collider == colliders[3];
        return t;
    });
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(Raycast, ACopiedObjectHasAColliderOfItsOwn) {
    Level lv;
    GameObject& original = lv.tile("Original", Vec3(0, 0, 0));
    GameObject& copy = lv.tw->instantiate(original);
    copy.transform().setPosition(Vec3(3, 0, 0));
    EXPECT_EQ(lv.physics.colliderCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(3, 0.25f, 0), Vec3(0, -1, 0), hit, 0.4f, lv.tiles()));
    EXPECT_EQ(hit.gameObject, &copy);
    EXPECT_EQ(hit.collider->getComponent<BoxCollider>()->size, Vec3(1, 0.2f, 1));
    lv.tw->destroyImmediate(original);
    EXPECT_FALSE(lv.physics.raycast(Vec3(0, 0.25f, 0), Vec3(0, -1, 0), hit, 0.4f, lv.tiles()));
    EXPECT_TRUE(lv.physics.raycast(Vec3(3, 0.25f, 0), Vec3(0, -1, 0), hit, 0.4f, lv.tiles()));
    // An endless ray reaches it too.
    EXPECT_TRUE(lv.physics.raycast(Vec3(3, 100, 0), Vec3(0, -1, 0), hit, INFINITY, lv.tiles()));
    EXPECT_NEAR(hit.distance, 100, 1e-4f);
}

}  // namespace
}  // namespace sl::test
