// Clips: curve tracks on child transforms, active flags and component fields, and animation
// events that call registered methods.
#include <gtest/gtest.h>

#include "animation/AnimationFixture.h"
#include "platform/SceneLoader.h"

namespace sl::test {
namespace {

const std::string kEvents = "animation/events.controller.json";

TEST(AnimatorClip, EventsFireOnceEachEvenWhenAFrameSkipsSeveralAndALoopBoundary) {
    AnimationWorld w;
    Robot r = w.robot(kEvents);  // "Loop": events at 0.1, 0.3, 0.5 and 0.9 of a 1 s loop
    r.anim->speed = 3.5f;
    w.step(1, 0.1f);  // 0 -> 0.35
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:1", "Step:3"}));
    r.probe->calls.clear();
    r.anim->speed = 11.0f;
    w.step(1, 0.1f);  // 0.35 -> 1.45, across the loop boundary
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Say:half", "Step:9", "Step:1", "Step:3"}));
    r.probe->calls.clear();
    r.anim->speed = 1.0f;
    w.step(1, 0.1f);  // 1.45 -> 1.55
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Say:half"}));
    r.probe->calls.clear();
    r.anim->speed = 25.0f;
    w.step(1, 0.1f);  // 1.55 -> 4.05: two whole loops and a bit
    EXPECT_EQ(r.probe->calls,
              (std::vector<std::string>{"Step:9", "Step:1", "Step:3", "Say:half", "Step:9",
                                        "Step:1", "Step:3", "Say:half", "Step:9"}));
}

TEST(AnimatorClip, EventsOfAStateThatDoesNotLoopFireOnceThenNeverAgain) {
    AnimationWorld w;
    Robot r = w.robot(kEvents);
    r.anim->play("Once");
    r.anim->speed = 30.0f;
    w.step(1, 0.1f);  // 0 -> 3: past the end at once
    w.step(3, 0.1f);
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:1", "Step:3", "Say:half", "Step:9"}));
    EXPECT_EQ(r.anim->currentStateName(), "Once");
    EXPECT_NEAR(r.anim->normalizedTime(), 12.0f, 1e-3);
}

TEST(AnimatorClip, APlayingBackwardsStateFiresItsEventsInReverseAndStopsAtItsStart) {
    AnimationWorld w;
    Robot r = w.robot(kEvents);
    r.anim->play("Back", 0, 1.0f);
    w.step(1, 0.2f);  // 1 -> 0.8
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:9"}));
    w.step(4, 0.3f);  // down to 0 and held there
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:9", "Say:half", "Step:3", "Step:1"}));
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.0f);
}

TEST(AnimatorClip, EventsAtTheStartAndTheEndOfAClipFireOnce) {
    AnimationWorld w;
    Robot r = w.robot("animation/walker.controller.json");
    r.anim->setTrigger("Jump");  // the jump clip has events at 0 and at its end (1 s)
    w.step(1, 0.1f);
    EXPECT_TRUE(r.probe->calls.empty());  // entered this frame; its first step is next
    w.step(10, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    w.step(10, 0.1f);
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:0", "Step:1"}));
}

TEST(AnimatorClip, AnEventMayDestroyItsOwnObject) {
    AnimationWorld w;
    Robot r = w.robot("animation/vanish.controller.json");
    std::vector<std::string> journal;
    r.probe->journal = &journal;
    Ref<GameObject> handle(r.root);
    r.anim->speed = 1.5f;
    w.step(1, 0.3f);  // 0 -> 0.45: the event at 0.4 comes after the one that destroys
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal, (std::vector<std::string>{"Step:2", "Vanish"}));
    w.step(3, 0.3f);
    EXPECT_EQ(journal.size(), 2u);
}

TEST(AnimatorClip, AnimatedFieldIsSeenByTheComponentInItsNextFrame) {
    AnimationWorld w;
    Robot r = w.robot("animation/walker.controller.json");
    w.step(2, 0.1f);  // Idle writes 10
    r.anim->setBool("Walk", true);
    w.step(3, 0.1f);  // Walk: 20 at its start, then 22
    EXPECT_EQ(r.probe->seen.size(), 5u);
    EXPECT_FLOAT_EQ(r.probe->seen[0], 0.0f);  // before the first animation step
    EXPECT_FLOAT_EQ(r.probe->seen[1], 10.0f);
    EXPECT_FLOAT_EQ(r.probe->seen[2], 10.0f);
    EXPECT_FLOAT_EQ(r.probe->seen[3], 20.0f);
    EXPECT_NEAR(r.probe->seen[4], 22.0f, 1e-3);
}

struct PoseCase {
    float at;  // normalised time played
    float armY, armYaw, handScaleX;
    bool handActive;
    int count;
    bool flag;
    float tintG;
};

TEST(AnimatorClip, TracksAnimateChildTransformsActiveFlagsAndFields) {
    const std::vector<PoseCase> cases = {
        {0.25f, 0.25f, 22.5f, 1.5f, true, 0, false, 0.25f},
        {0.8f, 0.8f, 72.0f, 2.6f, false, 5, true, 0.8f},
        {1.5f, 1.0f, 90.0f, 3.0f, false, 5, true, 1.0f},  // held at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        AnimationWorld w;
        Robot r = w.robot("animation/pose.controller.json");
        r.anim->play("Pose", 0, c.at);
        w.step(1, 0.0f);
        EXPECT_NEAR(r.arm->transform().localPosition().y, c.armY, 1e-4);
        EXPECT_NEAR(r.arm->transform().localEulerAngles().y, c.armYaw, 1e-2);
        EXPECT_NEAR(r.hand->transform().localScale().x, c.handScaleX, 1e-4);
        EXPECT_FLOAT_EQ(r.hand->transform().localScale().y, 1.0f);
        EXPECT_EQ(r.hand->activeSelf(), c.handActive);
        EXPECT_EQ(r.probe->count, c.count);
        EXPECT_EQ(r.probe->flag, c.flag);
        EXPECT_NEAR(r.probe->tint.g, c.tintG, 1e-4);
        EXPECT_FLOAT_EQ(r.probe->tint.r, 0.0f);  // channels without tracks stay
        EXPECT_FLOAT_EQ(r.probe->tint.a, 1.0f);
    }
}

TEST(AnimatorClip, APrefabAnimatorReadsItsFieldsAndCopiesPlayOnTheirOwn) {
    AnimationWorld w;
    std::string error;
    GameObject* robot = spawnPrefab(w.world(), "anim_robot", nullptr, error);
    ASSERT_TRUE(robot) << error;
    auto* anim = robot->getComponent<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    w.step(1, 0.2f);
    GameObject& copy = w->instantiate(*robot);
    w.step(1, 0.2f);
    Transform* arm = robot->transform().find("Arm");
    Transform* copyArm = copy.transform().find("Arm");
    ASSERT_TRUE(arm && copyArm);
    EXPECT_NEAR(arm->localPosition().y, 0.2f, 1e-4);      // 0.4 s at half speed
    EXPECT_NEAR(copyArm->localPosition().y, 0.1f, 1e-4);  // the copy started afresh
    EXPECT_TRUE(copy.getComponent<Animator>()->hasController());
}

}  // namespace
}  // namespace sl::test
