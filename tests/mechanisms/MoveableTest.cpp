// Moveables step position by position towards their goal, reverse at once, and time their
// steps by distance (sliders, lifts) or angle (spinners).
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "mechanisms/MoveableSlider.h"
#include "mechanisms/MoveableSpinner.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
// Moves sliders and a spinner frame by frame in a test world and checks their goals, step times,
// blockers and links. A SetTargetPosition call shifts the goal by one position, and the tests then
// step the world and compare the goal, the position being headed for and the one last reached. The
// Slider fixture builds its moveable, and settle steps until it is idle. This constant is the
// frame length settle adds up, so 30 steps count as half a second.
constexpr float kDt = 1.0f / 60.0f;

// A slider along x with targets at x = 0, 1, 2 (or as given).
struct Slider {
    TestWorld tw;
    MoveableSlider* m = nullptr;
    GameObject* blocker = nullptr;

    // The speed is in seconds per unit: a larger value makes a slower slider.
    explicit Slider(std::vector<float> xs = {0, 1, 2}, float speed = 1) {
        GameObject& root = tw->createObject("Slider");
        // The root stays off until the platform, speed, blockers and targets are set, so the
        // slider first becomes active with its setup complete. The step after switching it on lets
        // it run one frame before a test uses it.
        root.setActive(false);
        GameObject& platform = tw->createObject("Platform", &root.transform());
        blocker = &tw->createObject("Blocker", &root.transform());
        m = &root.addComponent<MoveableSlider>();
        m->moveableType = Moveable::MoveableTypes::Mover;
        m->platform = &platform.transform();
        m->moveSpeed = speed;
        m->blockers.emplace_back(blocker);
        for (float x : xs) {
            GameObject& t = tw->createObject("Target", &root.transform());
            t.transform().setPosition({x, 0, 0});
            m->myTargets.emplace_back(&t.addComponent<MoveableTarget>());
        }
        root.setActive(true);
        tw.step();
    }
    float x() const { return m->platform->position().x; }
    // Steps until the moveable is idle; returns the seconds it took.
    float settle(float limit = 20) {
        float t = 0;
        // The limit ends the loop if the slider never becomes idle. Nothing is reported then, so
        // callers check the position afterwards.
        while (m->Moving() && t < limit) {
            tw.step();
            t += kDt;
        }
        return t;
    }
};
}  // namespace

TEST(Moveable, TwoForwardCallsStepTwiceOneAfterTheOther) {
    Slider s;
    s.m->SetTargetPosition(true, false);
    s.m->SetTargetPosition(true, false);
    EXPECT_EQ(s.m->targetMoveablePosition, 2);
    // The second call raises only the goal; the step under way still heads for position 1, and the
    // next one follows when it is done.
    EXPECT_EQ(s.m->currentTargetMoveablePosition, 1);
    // The first step goes straight to the goal's target as it stood when it started: 2 units.
    s.tw.step(30);
    EXPECT_NEAR(s.x(), 0.5f, 0.05f);
    s.settle();
    EXPECT_EQ(s.m->currentMoveablePosition, 2);
    EXPECT_EQ(s.m->currentTargetMoveablePosition, 2);
    EXPECT_NEAR(s.x(), 2, 1e-4f);
}

TEST(Moveable, ReversingMidStepGoesBackFromWhereItIsAndTakesHalfASecondMore) {
    Slider s;
    s.m->SetTargetPosition(true, false);
    s.tw.step(30);
    ASSERT_TRUE(s.m->Moving());
    const float at = s.x();
    s.m->SetTargetPosition(false, false);
    EXPECT_EQ(s.m->targetMoveablePosition, 0);
    EXPECT_EQ(s.m->currentTargetMoveablePosition, 0);
    // The blockers stand at once.
    EXPECT_TRUE(s.blocker->activeSelf());
    // About 0.5 units back at one second per unit, plus the extra half second, gives about 1
    // second.
    EXPECT_NEAR(s.m->lerpTime, at + 0.5f, 1e-3f);
    s.settle();
    EXPECT_NEAR(s.x(), 0, 1e-4f);
    EXPECT_EQ(s.m->currentMoveablePosition, 0);
    EXPECT_FALSE(s.blocker->activeSelf());
}

TEST(Moveable, StepTimesFollowDistanceOrAngle) {
    struct Case {
        float distance, speed;
        bool reset;
        float seconds;
    };
    // Time is distance times speed: 3 * 0.5 = 1.5 seconds. With reset it is a fifth of that here,
    // 0.3. Measured times may differ by two frames because settle counts whole frames.
    for (const Case c : {Case{3, 0.5f, false, 1.5f}, Case{3, 0.5f, true, 0.3f}}) {
        Slider s({0, c.distance}, c.speed);
        s.m->SetTargetPosition(true, c.reset);
        EXPECT_NEAR(s.m->lerpTime, c.seconds, 1e-4f) << c.reset;
        EXPECT_NEAR(s.settle(), c.seconds, 2 * kDt) << c.reset;
    }
    for (const bool reset : {false, true}) {
        TestWorld tw;
        GameObject& root = tw->createObject("Spinner");
        root.setActive(false);
        MoveableSpinner& sp = root.addComponent<MoveableSpinner>();
        sp.spin = &tw->createObject("Spin", &root.transform()).transform();
        root.setActive(true);
        tw.step();
        sp.SetTargetPosition(true, reset);
        // A reset takes 0.15 of the normal time here, 2.4 * 0.15 = 0.36, not the slider's fifth.
        // Both turns end at 120 degrees.
        EXPECT_NEAR(sp.lerpTime, reset ? 0.36f : 2.4f, 1e-4f);
        while (sp.Moving())
            tw.step();
        EXPECT_NEAR(sp.CurrentRotation(), 120, 1e-3f);
    }
}

TEST(Moveable, AGoalOutsideTheTargetsStartsNoStep) {
    Slider s;
    s.m->SetTargetPosition(false, false);
    EXPECT_FALSE(s.m->Moving());
    EXPECT_FALSE(s.m->canTriggerLerp);
    // The goal is not clamped: it stays at -1, so the next forward call only brings it to 0, not
    // to 1.
    EXPECT_EQ(s.m->targetMoveablePosition, -1);
    // The way back brings the goal into range first.
    s.m->SetTargetPosition(true, false);
    EXPECT_EQ(s.m->targetMoveablePosition, 0);
}

TEST(Moveable, ArrivalRewiresLinksHomeOrAway) {
    Slider s;
    GameObject& a = s.tw->createObject("A");
    GameObject& b = s.tw->createObject("B");
    Waypoint& wa = a.addComponent<Waypoint>();
    Waypoint& wb = b.addComponent<Waypoint>();
    s.m->EndActions.push_back({&wa, true, false, &wb});
    s.m->StartActions.push_back({&wa, false, false, nullptr});
    // One step reaches position 1 of 0 to 2, and the EndActions run although this is not the last
    // target.
    s.m->SetTargetPosition(true, false);
    s.settle();
    EXPECT_TRUE(wa.linkActive);
    EXPECT_TRUE(wb.linkActive);
    EXPECT_EQ(wa.linkedWaypoint.get(), &wb);
    EXPECT_EQ(wb.linkedWaypoint.get(), &wa);
    s.m->SetTargetPosition(false, false);
    s.settle();
    EXPECT_FALSE(wa.linkActive);
    // The StartActions entry names no second waypoint, so only wa is switched off and wb keeps its
    // active link.
    EXPECT_TRUE(wb.linkActive);
}

}  // namespace sl::test
