// Syncs of the physics world look only at colliders that moved, were enabled or announced new
// fields.
#include <gtest/gtest.h>

#include <vector>

#include "physics/LevelFixture.h"
#include "platform/GameObject.h"

namespace sl::test {
namespace {

// The contact step of every frame looks only at the colliders whose objects moved (or that
// were enabled or announced new fields) since the last one.
TEST(PhysicsSync, LooksOnlyAtCollidersThatMoved) {
    Level lv;
    GameObject& platform = lv.tw->createObject("Platform");
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 40; ++i)
        tiles.push_back(
            &lv.tile("T", Vec3(i % 8, 0, i / 8), i < 3 ? &platform.transform() : nullptr));
    lv.tw.step();
    lv.tw.step();
    EXPECT_EQ(lv.physics.lastSyncCount(), 0);
    tiles[20]->transform().translate(Vec3(0, 1, 0));
    lv.tw.step();
    EXPECT_EQ(lv.physics.lastSyncCount(), 1);
    platform.transform().translate(Vec3(0, 0, -3));
    lv.tw.step();
    EXPECT_EQ(lv.physics.lastSyncCount(), 3);
    tiles[30]->getComponent<Collider>()->fieldsChanged();
    lv.tw.step();
    EXPECT_EQ(lv.physics.lastSyncCount(), 1);
    // Moved while disabled: enabling it places it where it is now.
    Collider& c = *tiles[10]->getComponent<Collider>();
    c.setEnabled(false);
    tiles[10]->transform().setPosition(Vec3(30, 0, 30));
    lv.tw.step();
    EXPECT_EQ(lv.physics.lastSyncCount(), 0);
    c.setEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(lv.physics.raycast(Vec3(30, 0.25f, 30), Vec3(0, -1, 0), hit, 0.4f, lv.tiles()));
    EXPECT_EQ(hit.gameObject, tiles[10]);
}

}  // namespace
}  // namespace sl::test
