// State machines of animation controllers: parameters, transitions, exit times, triggers,
// normalised time, play, layers, rebind and speed.
#include <gtest/gtest.h>

#include <functional>

#include "animation/AnimationFixture.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/ui/RectTransform.h"

namespace sl::test {
namespace {

// The tests below show this much of the controller: Idle is a 1 s loop that writes 10 to the
// probe's value, Walk a 0.5 s loop in which it climbs from 20 towards 30, and Jump a 1 s clip that
// does not loop. Layer 1 lies over them and starts at weight 0. Changing any of these in the
// fixture shifts the numbers expected here.
const std::string kWalker = "animation/walker.controller.json";

// No step runs before the checks, so the animator must answer queries from its controller as soon
// as the path is assigned, not from the first frame on.
TEST(AnimatorController, StartsInTheDefaultStateWithDefaultParameters) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    EXPECT_TRUE(r.anim->hasController());
    EXPECT_EQ(r.anim->currentStateName(0), "Idle");
    EXPECT_EQ(r.anim->currentStateName(1), "Glow");
    EXPECT_EQ(r.anim->layerCount(), 2);
    EXPECT_FLOAT_EQ(r.anim->getFloat("Blend"), 0.5f);
    EXPECT_FALSE(r.anim->getBool("Walk"));
    EXPECT_FLOAT_EQ(r.anim->layerWeight(1), 0.0f);
}

// `state` is where the machine must stand one step after `set` ran; "Idle" means that the change
// must not fire any transition.
struct ParameterCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;
};

TEST(AnimatorController, ParametersDriveStateChanges) {
    // The cases come in pairs around a threshold: a Height of 2 leaves Idle and 1 does not, a
    // Blend of 0.1 does and 0.25 does not. Tired alone does nothing in Idle, since it guards a
    // transition out of Walk.
    const std::vector<ParameterCase> cases = {
        {"bool equals true", [](Animator& a) { a.setBool("Walk", true); }, "Walk"},
        {"int greater", [](Animator& a) { a.setInteger("Height", 2); }, "High"},
        {"int not greater", [](Animator& a) { a.setInteger("Height", 1); }, "Idle"},
        {"int less", [](Animator& a) { a.setInteger("Height", -1); }, "Low"},
        {"float less", [](Animator& a) { a.setFloat("Blend", 0.1f); }, "Soft"},
        {"float not less", [](Animator& a) { a.setFloat("Blend", 0.25f); }, "Idle"},
        {"float equals", [](Animator& a) { a.setFloat("Blend", 1.0f); }, "Full"},
        {"bool of another transition", [](Animator& a) { a.setBool("Tired", true); }, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationWorld w;
        Robot r = w.robot(kWalker);
        // Runs Idle for a while first, so that the change is picked up in the middle of a state
        // and not just at start-up.
        w.step(2, 0.1f);
        c.set(*r.anim);
        // The change happens at the animation step of the next frame.
        EXPECT_EQ(r.anim->currentStateName(), "Idle");
        w.step(1, 0.1f);
        EXPECT_EQ(r.anim->currentStateName(), c.state);
    }
}

TEST(AnimatorController, BoolEqualsFalseAndIntNotEqualsLeadBack) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setBool("Walk", true);
    w.step(1, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Walk");
    r.anim->setBool("Walk", false);
    w.step(1, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");

    r.anim->setInteger("Height", 2);
    // Several steps, because a wrong not-equals test would lead back to Idle on a later frame.
    w.step(5, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "High");  // 2 == 2 keeps it there
    r.anim->setInteger("Height", 0);
    w.step(1, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
}

// The frame that enters a state adds no time to it. Jump therefore stands at 0 after the first
// step, at 0.9 after nine more, and meets its exit time of 1 on the tenth.
TEST(AnimatorController, ExitTimeOfAStateThatDoesNotLoopWaitsForItsEnd) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setTrigger("Jump");
    w.step(1, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.0f);
    w.step(9, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Jump");
    EXPECT_NEAR(r.anim->normalizedTime(), 0.9f, 1e-4);
    w.step(1, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    // The transition's duration keeps the layer in transition for 0.2 s.
    EXPECT_TRUE(r.anim->inTransition());
    w.step(1, 0.1f);
    EXPECT_TRUE(r.anim->inTransition());
    // Brings the time since the change to 0.3 s, clearly past the 0.2 s duration, so rounding
    // cannot decide the result.
    w.step(2, 0.1f);
    EXPECT_FALSE(r.anim->inTransition());
}

TEST(AnimatorController, LoopingExitTimeIsMetOncePerLoopWhenPassed) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setBool("Walk", true);
    w.step(1, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Walk");  // 0.5 s loop
    w.step(3, 0.1f);                                // normalised 0.6: 0.5 passed already
    // Each 0.1 s step is 0.2 of the loop. An exit time of 0.5 counts only in a step that crosses
    // it, in whichever loop: at 0.6 it has gone by, 0.8 to 1.4 do not cross it, and the step from
    // 1.4 to 1.6 does. A plain "time is at least 0.5" test would leave Walk at once.
    r.anim->setBool("Tired", true);
    w.step(4, 0.1f);  // 0.8 .. 1.4
    EXPECT_EQ(r.anim->currentStateName(), "Walk");
    w.step(1, 0.1f);  // passes 1.5
    EXPECT_EQ(r.anim->currentStateName(), "Rest");
}

TEST(AnimatorController, AnyStateTriggerFiresFromEveryStateAndIsConsumed) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setBool("Walk", true);
    w.step(2, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Walk");
    r.anim->setTrigger("Jump");
    // A trigger can be read like a bool, which lets the test see it set here and cleared once the
    // transition has used it.
    EXPECT_TRUE(r.anim->getBool("Jump"));
    w.step(1, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Jump");
    EXPECT_FALSE(r.anim->getBool("Jump"));
    // With Walk still true, Idle would lead straight back to Walk after the jump and the checks
    // below would fail.
    r.anim->setBool("Walk", false);
    w.step(10, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    // Half a second outlasts the 0.2 s transition, during which nothing else fires, so a trigger
    // left over would show up as a second jump.
    w.step(5, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");  // no second jump: the trigger was used
}

TEST(AnimatorController, TriggerStaysSetUntilATransitionUsesIt) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setTrigger("Jump");
    w.step(1, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Jump");
    // Set again during the jump: the any-state transition does not restart its own target.
    r.anim->setTrigger("Jump");
    w.step(5, 0.1f);
    EXPECT_TRUE(r.anim->getBool("Jump"));
    EXPECT_NEAR(r.anim->normalizedTime(), 0.5f, 1e-4);
    w.step(5, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    w.step(1, 0.1f);  // within the 0.2 s of the transition back, nothing else fires
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    w.step(2, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Jump");
    EXPECT_FALSE(r.anim->getBool("Jump"));

    r.anim->resetTrigger("Jump");
    r.anim->setTrigger("Jump");
    // The last call wins, so no trigger is pending. The 12 steps then carry the jump entered above
    // to its end and back to Idle.
    r.anim->resetTrigger("Jump");
    w.step(12, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
}

// The time is not wrapped at 1: its whole part counts finished loops and its fraction is the place
// in the current one. After the entering step, each 0.25 s adds 0.5, so three steps give 1.5 and
// the value is 20 + 0.5 x 10 = 25.
TEST(AnimatorController, NormalisedTimeCountsLoops) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setBool("Walk", true);
    w.step(1, 0.25f);
    ASSERT_EQ(r.anim->currentStateName(), "Walk");
    w.step(3, 0.25f);  // 0.75 s of a 0.5 s loop
    EXPECT_NEAR(r.anim->normalizedTime(), 1.5f, 1e-5);
    EXPECT_NEAR(r.probe->value, 25.0f, 1e-3);  // half-way through the second loop
    w.step(4, 0.25f);
    EXPECT_NEAR(r.anim->normalizedTime(), 3.5f, 1e-5);
}

// Only the pose is held at the clip's end. The normalised time runs on, here to 6 x 0.25 = 1.5, so
// code that waits for a time of 1 or more keeps working.
TEST(AnimatorController, AStateThatDoesNotLoopHoldsItsEndPoseAsTimeGoesOn) {
    AnimationWorld w;
    Robot r = w.robot("animation/pose.controller.json");
    w.step(6, 0.25f);
    EXPECT_NEAR(r.anim->normalizedTime(), 1.5f, 1e-5);
    EXPECT_NEAR(r.arm->transform().localPosition().y, 1.0f, 1e-5);
}

TEST(AnimatorController, PlayJumpsToAStateAtANormalisedTime) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->play("Walk", 0, 0.5f);
    EXPECT_EQ(r.anim->currentStateName(), "Walk");
    EXPECT_TRUE(r.anim->isInState("Walk"));
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.5f);
    r.anim->setBool("Walk", true);  // keeps Walk from leading back to Idle
    // A step of zero length still writes the pose, so the value shows the time given to play and
    // nothing added to it.
    w.step(1, 0.0f);
    EXPECT_NEAR(r.probe->value, 25.0f, 1e-3);

    // A state that ends on its own exit time, played at its end, leaves at once.
    r.anim->play("Nope", 0, 1.0f);
    w.step(1, 0.0f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");

    // An unknown state or layer leaves the current state alone. The repeated request for the same
    // state is logged just once.
    r.anim->play("Flying");
    r.anim->play("Flying");
    r.anim->play("Walk", 5);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    EXPECT_EQ(w.countLines("no state \"Flying\""), 1);
    EXPECT_EQ(w.countLines("no layer 5"), 1);
}

// The overlay drives the same field to 0, so the result is 10 x (1 - weight): 10, then 5, then 0.
TEST(AnimatorController, LayerWeightsBlendUpperLayersOverLowerOnes) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.probe->value, 10.0f);  // the overlay has weight 0
    r.anim->setLayerWeight(1, 0.5f);
    EXPECT_FLOAT_EQ(r.anim->layerWeight(1), 0.5f);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.probe->value, 5.0f);
    r.anim->setLayerWeight(1, 1.0f);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.probe->value, 0.0f);
}

TEST(AnimatorController, RebindReturnsToDefaultStatesAndParameters) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->setBool("Walk", true);
    r.anim->setInteger("Height", 7);
    r.anim->setFloat("Blend", 3.0f);
    r.anim->setLayerWeight(1, 1.0f);
    w.step(3, 0.1f);
    ASSERT_EQ(r.anim->currentStateName(), "Walk");
    r.anim->rebind();
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.0f);
    EXPECT_FALSE(r.anim->getBool("Walk"));
    EXPECT_EQ(r.anim->getInteger("Height"), 0);
    EXPECT_FLOAT_EQ(r.anim->getFloat("Blend"), 0.5f);
    EXPECT_FLOAT_EQ(r.anim->layerWeight(1), 0.0f);
    // Steps on after the rebind to show that no old parameter survives to pull the machine back
    // into Walk.
    w.step(3, 0.1f);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
}

TEST(AnimatorController, SpeedScalesEveryState) {
    AnimationWorld w;
    Robot r = w.robot(kWalker);
    r.anim->speed = 2.0f;
    r.anim->setBool("Walk", true);
    // This step only enters Walk and adds no time, even at double speed; the two after it make up
    // the 0.4 s.
    w.step(1, 0.1f);
    w.step(2, 0.1f);  // 0.4 s of the 0.5 s loop at double speed
    EXPECT_NEAR(r.anim->normalizedTime(), 0.8f, 1e-4);
}

TEST(AnimatorController, APausedGameHoldsAnimatorsThatRunOnGameTime) {
    AnimationWorld w;
    Robot game = w.robot(kWalker, "Game");
    Robot menu = w.robot(kWalker, "Menu");
    menu.anim->unscaledTime = true;
    w.step(1, 0.1f);
    // Game time stops, but the steps still carry real time. The menu animator goes from 0.1 to 0.4
    // while the other stays where it was.
    w->time().timeScale = 0;
    w.step(3, 0.1f);
    EXPECT_NEAR(game.anim->normalizedTime(), 0.1f, 1e-4);  // 1 s idle loop
    EXPECT_NEAR(menu.anim->normalizedTime(), 0.4f, 1e-4);
}

// A reset covers parameters as well as the state, and it must be visible as soon as the object is
// active again, before any step. When kept, Walk has played one 0.1 s step of its 0.5 s loop, so
// 0.2; counting the two inactive steps would give 0.6.
TEST(AnimatorController, DisablingResetsUnlessAskedToKeepTheState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        AnimationWorld w;
        Robot r = w.robot(kWalker);
        r.anim->keepStateOnDisable = keep;
        r.anim->setBool("Walk", true);
        w.step(2, 0.1f);
        ASSERT_EQ(r.anim->currentStateName(), "Walk");
        r.root->setActive(false);
        w.step(2, 0.1f);
        r.root->setActive(true);
        EXPECT_EQ(r.anim->currentStateName(), keep ? "Walk" : "Idle");
        EXPECT_EQ(r.anim->getBool("Walk"), keep);
        // An inactive animator does not advance.
        if (keep) {
            EXPECT_NEAR(r.anim->normalizedTime(), 0.2f, 1e-4);
        }
    }
}

TEST(AnimatorController, UnknownParametersAreIgnoredAndReportedOnce) {
    AnimationWorld w;
    Robot a = w.robot(kWalker, "A");
    Robot b = w.robot(kWalker, "B");
    a.anim->setBool("Dance", true);
    a.anim->setBool("Dance", true);
    // Another animator and another setter, yet still one log line: the report is made once per
    // name for the controller, not per animator.
    b.anim->setTrigger("Dance");
    a.anim->setInteger("Walk", 1);  // a bool, not an int
    a.anim->setInteger("Walk", 1);
    w.step(1, 0.1f);
    EXPECT_EQ(w.countLines("no parameter \"Dance\""), 1);
    EXPECT_EQ(w.countLines("parameter \"Walk\""), 1);
    EXPECT_EQ(w.countLines("is of type bool, not int"), 1);
    // A setter of the wrong type changes nothing; the 1 is not turned into true.
    EXPECT_FALSE(a.anim->getBool("Walk"));
    EXPECT_FALSE(a.anim->hasParameter("Dance"));
    EXPECT_TRUE(a.anim->hasParameter("Walk"));
    EXPECT_EQ(a.anim->currentStateName(), "Idle");
}

TEST(AnimatorController, AnimatorsShareTheParsedFiles) {
    AnimationWorld w;
    Robot a = w.robot(kWalker, "A");
    Robot b = w.robot(kWalker, "B");
    a.anim->setBool("Walk", true);
    w.step(1, 0.1f);
    EXPECT_EQ(a.anim->currentStateName(), "Walk");
    EXPECT_EQ(b.anim->currentStateName(), "Idle");  // parameters are per animator
    auto& sys = w->system<AnimationSystem>();
    // Comparing addresses proves that both lookups return the same parsed object and not two equal
    // ones.
    EXPECT_EQ(sys.controller(kWalker).get(), sys.controller(kWalker).get());
    EXPECT_EQ(sys.animatorCount(), 2u);
}

TEST(AnimatorController, NothingPlaysWithoutAController) {
    AnimationWorld w;
    Robot r = w.robot("");
    w.step(1, 0.1f);
    EXPECT_FALSE(r.anim->hasController());
    EXPECT_EQ(r.anim->currentStateName(), "");
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 1.0f);  // waits for its end finish at once
    r.anim->setBool("Walk", true);
    r.anim->setBool("Walk", true);
    EXPECT_EQ(w.countLines("has no controller: parameter \"Walk\""), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

const std::string kScrub = "animation/scrub.controller.json";

// The parameter replaces the clock for this state. Moving it from 0 to 0.4 fires the events passed
// on the way, those at 0.1 and 0.3. Values outside 0 to 1 are clamped, so 7 gives 1 and -1 gives
// 0, unlike a state run by time, which goes past 1.
TEST(AnimatorController, AStateWithATimeParameterStandsWhereTheParameterSays) {
    AnimationWorld w;
    Robot r = w.robot(kScrub);
    w.step(3, 0.1f);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.0f);  // it does not run by itself
    r.anim->setFloat("time", 0.4f);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.4f);
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step:1", "Step:3"}));
    r.anim->setFloat("time", 7.0f);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 1.0f);
    r.anim->setFloat("time", -1.0f);
    w.step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0.0f);
}

TEST(AnimatorController, ASpeedParameterScalesAndReversesAState) {
    struct Case {
        float speed;
        bool back;
        int steps;
        const char* state;
        float normalized;
    };
    // Every case starts at 0.5 in a 1 s state. At speed 2 the third step reaches 1.1 and leaves
    // for End; at speed -1 the fifth reaches 0 and, with Back set, leaves for Start.
    const Case cases[] = {
        {2.0f, false, 2, "Play", 0.9f},  // 0.5 + 2 x 2 x 0.1
        {2.0f, false, 3, "End", 0.0f},
        {-1.0f, true, 4, "Play", 0.1f},  // backwards, not yet at the start
        {-1.0f, true, 5, "Start", 0.0f},
        {0.0f, true, 8, "Play", 0.5f},  // held: it reaches no exit time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.steps));
        AnimationWorld w;
        Robot r = w.robot(kScrub);
        w.step(1, 0.1f);
        r.anim->play("Play", 0, 0.5f);
        r.anim->setFloat("Speed", c.speed);
        r.anim->setBool("Back", c.back);
        w.step(c.steps, 0.1f);
        EXPECT_EQ(r.anim->currentStateName(), c.state);
        // Once the state has been left, the time belongs to the new state, so `normalized` is
        // compared only in the cases that stay in Play.
        if (std::string(c.state) == "Play") {
            EXPECT_NEAR(r.anim->normalizedTime(), c.normalized, 1e-4);
        }
    }
}

TEST(AnimatorController, ClipsAnimateOneComponentOfAVectorField) {
    AnimationWorld w;
    GameObject& panel = w->createObject("Panel");
    RectTransform& rect = panel.addComponent<RectTransform>();
    // Neither start value is 0, so the test can tell a track that sets x from one that adds to it,
    // and would notice if writing x also cleared y.
    rect.anchoredPosition = Vec2(-3, 7);
    panel.addComponent<Animator>().controller = "animation/slide.controller.json";
    w.step(5, 0.1f);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 7.0f);
}

}  // namespace
}  // namespace sl::test
