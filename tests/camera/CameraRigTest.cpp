// The camera rig on the Stages level: moves between stage positions with the leaving
// position's time and the arriving position's field of view, shakes within 0..2 once the level
// has settled, and impacts for a tenth of a second.
#include <gtest/gtest.h>

#include "camera/CameraMaster.h"
#include "camera/CameraPositionsManager.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/CameraAspectFit.h"
#include "support/Stages.h"

namespace sl::test {

namespace {
float fov(CameraMaster& rig) {
    return rig.camMain->gameObject().getComponent<CameraAspectFit>()->fieldOfView();
}
}  // namespace

TEST(CameraRig, AMoveTakesTheLeavingPositionsTimeAndEndsAtTheNextOnesView) {
    Stages s(1);
    CameraMaster& rig = *CameraMaster::Instance;
    const auto& positions = CameraPositionsManager::Instance->cameraPositions;
    ASSERT_EQ(rig.currentPosition, 1);
    EXPECT_FLOAT_EQ(fov(rig), positions[1]->FOV);
    rig.NextPosition();
    EXPECT_EQ(rig.currentPosition, 2);
    EXPECT_FLOAT_EQ(rig.positionLerp.lerpTime, positions[1]->timeToNext);
    s.run({"wait 1.5"});
    const Vec3 halfway = rig.camCenter->position();
    EXPECT_GT(halfway.z, positions[1]->transform().position().z);
    EXPECT_LT(halfway.z, positions[2]->transform().position().z);
    // A move asked for during a move starts from where the rig is now.
    rig.NextPosition();
    EXPECT_EQ(rig.startCenterPosition, halfway);
    EXPECT_EQ(rig.endCenterPosition, positions[3]->transform().position());
    s.run({"wait 3.2"});
    EXPECT_FALSE(rig.positionLerp.useLerp);
    EXPECT_EQ(rig.camCenter->position(), positions[3]->transform().position());
    EXPECT_FLOAT_EQ(fov(rig), positions[3]->FOV);
    EXPECT_EQ(rig.camPosition->position(), positions[3]->transform().child(0).position());
}

TEST(CameraRig, ShakeIsClampedWithAWarningAndDroppedWhileTheLevelSetsUp) {
    Stages s(1);
    CameraMaster& rig = *CameraMaster::Instance;
    Animator& shake = *rig.shakeAnim;
    struct Case {
        int value, level;
        const char* warning;
    };
    const Case cases[] = {{5, 2, "Warning, shake integer too high"},
                          {-1, 0, "Warning, shake integer too low"},
                          {1, 1, nullptr}};
    for (const Case& c : cases) {
        rig.Shake(c.value);
        EXPECT_EQ(shake.getInteger("Shake"), c.level) << c.value;
        if (c.warning) {
            EXPECT_NE(s.log().find(c.warning), std::string::npos) << c.value;
        }
    }
    rig.Impact();
    s.run({"frames 1"});
    EXPECT_TRUE(shake.getBool("Impact"));
    s.run({"wait 0.12"});
    EXPECT_FALSE(shake.getBool("Impact"));
}

TEST(CameraRig, ShakesAndImpactsDuringTheFirstHalfSecondAreDropped) {
    TestWorld tw;
    // Before the fixture's settling wait: the rig as the level loads.
    tw->launch().checkpoint = 1;
    ASSERT_EQ(tw->scenes().loadNow("Stages"), "");
    tw.step(2);
    CameraMaster& rig = *CameraMaster::Instance;
    rig.Shake(2);
    rig.Impact();
    tw.step(1);
    EXPECT_EQ(rig.shakeAnim->getInteger("Shake"), 0);
    EXPECT_FALSE(rig.shakeAnim->getBool("Impact"));
}

}  // namespace sl::test
