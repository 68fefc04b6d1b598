// The small props: objects switched on in turn, and a laser beam in its character's colour whose
// far end follows its animated phase.
#include <gtest/gtest.h>

#include "input/PlayerColors.h"
#include "mechanisms/Props.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/render/LineRenderer.h"
#include "scenery/ColorManager.h"
#include "support/TestWorld.h"

namespace sl::test {

// Sets up a prop in a test world, steps frames and reads back what it did to other objects or to
// its line. The lamps start switched off and are checked shortly before and after the moment they
// are due. The beam needs the colour manager's prefab in the world first, since its expected
// colour is read from there.
TEST(TurnOnObjects, SwitchesItsObjectsOnOneAfterAnotherAfterItsDelay) {
    TestWorld tw;
    std::vector<GameObject*> lamps;
    GameObject& o = tw->createObject("Lamps");
    TurnOnObjects& t = o.addComponent<TurnOnObjects>();
    for (int i = 0; i < 3; ++i) {
        lamps.push_back(&tw->createObject("Lamp" + std::to_string(i)));
        lamps.back()->setActive(false);
        t.gameObjects.emplace_back(lamps.back());
    }
    t.startDelay = 1;
    // The interval also passes before the first lamp: 1 + 0.5 = 1.5 seconds, then 0.5 more for
    // each next one.
    t.interval = 0.5f;
    // On at 1.5 s, 2.0 s and 2.5 s.
    const float at[] = {1.5f, 2.0f, 2.5f};
    float now = 0;
    for (int i = 0; i < 3; ++i) {
        // Stops about three frames early, then steps six to land about three frames late. For the
        // first lamp that is frame 87, still off, and frame 93, on.
        const int before = static_cast<int>((at[i] - now) * 60) - 3;
        tw.step(before);
        now += static_cast<float>(before) / 60;
        EXPECT_FALSE(lamps[static_cast<size_t>(i)]->activeSelf()) << i;
        tw.step(6);
        now += 0.1f;
        EXPECT_TRUE(lamps[static_cast<size_t>(i)]->activeSelf()) << i;
    }
}

TEST(LaserBridge, IsDrawnInItsCharactersColourFadingAtItsEndsAndFollowsItsPhase) {
    TestWorld tw;
    std::string error;
    ASSERT_NE(spawnPrefab(tw.world(), "managers/colors", nullptr, error), nullptr) << error;
    GameObject& o = tw->createObject("Beam");
    LineRenderer& line = o.addComponent<LineRenderer>();
    line.setPositions({{0, 0, 0}, {0, 0.4f, 0}});
    LaserBridge& b = o.addComponent<LaserBridge>();
    b.player = 2;
    b.maxAlpha = 0.7f;
    tw.step();
    // The list is indexed by the same number as the beam's player.
    const Color blue = ColorManager::Instance->playerColors[2]->CurrentProfile().primary;
    const Color mid = line.colorGradient.evaluate(0.5f);
    EXPECT_NEAR(mid.r, blue.r, 1e-4);
    EXPECT_NEAR(mid.b, blue.b, 1e-4);
    EXPECT_NEAR(mid.a, 0.7f, 1e-4);
    EXPECT_NEAR(line.colorGradient.evaluate(0).a, 0, 1e-4);
    EXPECT_NEAR(line.colorGradient.evaluate(1).a, 0, 1e-4);
    // The phase becomes the far point's z, while its y of 0.4 has to survive.
    b.phase = 2.5f;
    tw.step();
    const Vec3 end = line.getPosition(1);
    EXPECT_NEAR(end.y, 0.4f, 1e-5);
    EXPECT_NEAR(end.z, 2.5f, 1e-5);
}

}  // namespace sl::test
