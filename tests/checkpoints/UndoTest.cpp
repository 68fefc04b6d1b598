// Undo within a stage, as the undo control asks for it, after moves made by taps.
#include <gtest/gtest.h>

#include "support/Stages.h"

namespace sl::test {

namespace {
bool leverPulled(Stages& s) {
    return s.probe()["levers"][0]["pulled"];
}
}  // namespace

TEST(Undo, PutsTheLastMovedCharacterBackAndStepsBackOneMoveAtATime) {
    Stages s;
    s.send(1, "a1");
    s.send(1, "b1");
    s.send(2, "a2");
    ASSERT_EQ(s.tileOf(2), "a2");
    // Newest first; the selected character stands, the others sit.
    struct Step {
        const char* tile1;
        const char* tile2;
        const char* state2;
    };
    const Step steps[] = {{"b1", "s2", "Idle"}, {"a1", "s2", "Idle"}, {"s1", "s2", "Idle"}};
    for (const Step& step : steps) {
        s.undo();
        EXPECT_EQ(s.tileOf(1), step.tile1);
        EXPECT_EQ(s.tileOf(2), step.tile2);
        EXPECT_EQ(s.stateOf(2), step.state2);
        EXPECT_EQ(s.stateOf(1), "Sitting");
    }
    // The stage's first snapshot stays: nothing more to undo.
    s.undo();
    EXPECT_EQ(s.tileOf(1), "s1");
    // The tiles left by undo are free again: character 2 can walk over where 1 stood.
    s.send(2, "a1");
    EXPECT_EQ(s.tileOf(2), "a1");
}

TEST(Undo, ResetsALeverOnlyWithTheMoveThatReachedIt) {
    Stages s;
    s.send(1, "pull");
    ASSERT_EQ(s.tileOf(1), "pull");
    ASSERT_TRUE(leverPulled(s));
    s.send(1, "a1");
    s.send(1, "b1");
    s.undo();
    s.undo();
    EXPECT_EQ(s.tileOf(1), "pull");
    EXPECT_TRUE(leverPulled(s));
    s.undo();
    EXPECT_EQ(s.tileOf(1), "s1");
    EXPECT_FALSE(leverPulled(s));
}

TEST(Undo, PutsACharacterBackOnItsLaserBridgeStandingIdleThereWhenOthersAreSelected) {
    Stages s;
    s.send(3, "beam");
    ASSERT_EQ(s.tileOf(3), "beam");
    s.send(3, "side");
    s.run({"tap-character 1", "wait 0.5"});
    s.undo();
    EXPECT_EQ(s.tileOf(3), "beam");
    EXPECT_EQ(s.stateOf(3), "LaserIdle");
}

TEST(Undo, LeavesATileToTheCharacterThatReachedItInTheSameMove) {
    Stages s;
    s.send(1, "a2");
    // 1 walks on from a2 while 2 takes a2 behind it: one move for both.
    s.run({"tap-tile 0 0 4", "wait 0.45", "tap-character 2", "wait 0.4", "tap-tile 1 0 1",
           "wait-still 20"});
    ASSERT_EQ(s.tileOf(1), "c1");
    ASSERT_EQ(s.tileOf(2), "a2");
    s.undo();
    EXPECT_EQ(s.tileOf(1), "a2");
    EXPECT_EQ(s.tileOf(2), "s2");
    // a2 is still 1's: 3 may not be sent there.
    s.send(3, "a2");
    EXPECT_EQ(s.tileOf(3), "s3");
}

TEST(Undo, DoesNotPressAnotherCharactersPadUnderACharacterPutBackOnIt) {
    Stages s;
    s.send(1, "r2");
    ASSERT_EQ(s.buttonState("r2_pad"), "highlighted");
    s.send(1, "b1");
    s.undo();
    EXPECT_EQ(s.tileOf(1), "r2");
    EXPECT_EQ(s.buttonState("r2_pad"), "highlighted");
    // Its own pad is pressed again by undo, and released by the undo that takes it off.
    s.send(1, "r1");
    ASSERT_EQ(s.buttonState("r1_pad"), "active");
    s.send(1, "b1");
    s.send(1, "a1");
    s.undo();
    EXPECT_EQ(s.tileOf(1), "b1");
    s.undo();
    EXPECT_EQ(s.tileOf(1), "r1");
    EXPECT_EQ(s.buttonState("r1_pad"), "active");
    s.undo();
    EXPECT_EQ(s.tileOf(1), "r2");
    EXPECT_EQ(s.buttonState("r1_pad"), "highlighted");
}

TEST(Undo, PutsACharacterBackOnADoorPadAtTheDoorWhetherSelectedOrNot) {
    for (const bool otherSelected : {false, true}) {
        SCOPED_TRACE(otherSelected ? "another selected" : "itself selected");
        Stages s(3);
        s.send(1, "d1");
        ASSERT_EQ(s.stateOf(1), "AtDoor_InGame");
        s.send(1, "e1");
        ASSERT_EQ(s.buttonState("d1_pad"), "highlighted");
        if (otherSelected) s.run({"tap-character 2", "wait 0.5"});
        s.undo();
        EXPECT_EQ(s.tileOf(1), "d1");
        EXPECT_EQ(s.stateOf(1), "AtDoor_InGame");
        EXPECT_EQ(s.buttonState("d1_pad"), "active");
        // Counted once: the other two on the other pads open the door.
        s.send(2, "d2");
        EXPECT_EQ(s.probe()["door"]["state"], "Passive");
        s.send(3, "d3");
        EXPECT_EQ(s.probe()["door"]["state"], "Active");
    }
}

}  // namespace sl::test
