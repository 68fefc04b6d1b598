// A particle effect that runs only during a range of checkpoints.
#include <gtest/gtest.h>

#include "effects/ParticleController.h"
#include "flow/GameManager.h"
#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
// Sets up a manager at a given checkpoint and one effect object, then steps a single frame so that
// the controller has already judged the checkpoint when the test begins.
struct Effect {
    TestWorld tw;
    GameManager* gm = nullptr;
    GameObject* object = nullptr;
    ParticleController* pc = nullptr;
    ParticleSystem* ps = nullptr;

    Effect(int checkpoint, Vec2 range) {
        GameObject& manager = tw->createObject("GameManager");
        gm = &manager.addComponent<GameManager>();
        gm->CurrentCheckpoint = checkpoint;
        object = &tw->createObject("Dust");
        // Held inactive until the range is set, so the controller does not start with a default
        // range.
        object->setActive(false);
        ps = &object->addComponent<ParticleSystem>();
        // Emission begins switched off, so finding it on later means that the controller did it.
        ps->emissionEnabled = false;
        pc = &object->addComponent<ParticleController>();
        pc->ActiveDuration = range;
        object->setActive(true);
        tw.step();
    }
};
}  // namespace

TEST(ParticleController, EmitsFromItsFirstCheckpointThroughItsLast) {
    // (1.4, 3.6) rounds to checkpoints 1 to 4: it emits from 1 and stops when 4 is reached.
    Effect e(0, {1.4f, 3.6f});
    EXPECT_FALSE(e.ps->emissionEnabled);
    e.gm->CurrentCheckpoint = 1;
    e.tw.step();
    EXPECT_TRUE(e.pc->Started());
    EXPECT_TRUE(e.ps->emissionEnabled);
    // Checkpoint 3 is the last one with emission: the upper bound 4 is exclusive, the lower bound
    // 1 inclusive.
    e.gm->CurrentCheckpoint = 3;
    e.tw.step();
    EXPECT_TRUE(e.ps->emissionEnabled);
    e.gm->CurrentCheckpoint = 4;
    e.tw.step();
    EXPECT_TRUE(e.pc->Ended());
    EXPECT_FALSE(e.ps->emissionEnabled);
    // Its object goes off eight seconds later.
    e.tw.step(7 * 60);
    EXPECT_TRUE(e.object->activeSelf());
    // At 60 steps a second, 420 steps are 7 s and 70 more make about 8.2 s, which puts the
    // switch-off between the two checks.
    e.tw.step(70);
    EXPECT_FALSE(e.object->activeSelf());
}

TEST(ParticleController, AResumedLevelPastItsLastCheckpointStartsWithItOff) {
    // Checkpoint 5 lies past the rounded end of 4. The object is off after the constructor's one
    // frame, without the eight seconds an effect gets when it ends during play.
    Effect e(5, {1.4f, 3.6f});
    EXPECT_FALSE(e.object->activeSelf());
}

}  // namespace sl::test
