// Reaching a rune checkpoint by taps: the analytics, the counter, the runes, the camera and the
// new stage's restore history; restarting from the stage and from the start.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "support/Stages.h"

namespace sl::test {

namespace {
void reachRunes1(Stages& s) {
    s.send(1, "r1");
    s.send(2, "r2");
    s.send(3, "r3");
}
}  // namespace

TEST(StageCompletion, AllThreeOnTheirPadsCountTheStageAndSendTheRunesAndTheCameraOn) {
    Stages s;
    reachRunes1(s);
    EXPECT_EQ(s.probe()["checkpoint"], 1);
    // The report of the stage, with the counter still at the stage played; the camera sets off
    // 0.4 s after the last character stopped.
    s.run({"wait 0.5"});
    const auto reports = s.events("analytics");
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports[0];
    EXPECT_EQ(report["name"], "checkpointComplete");
    const auto& v = report["values"];
    const char* keys[] = {"world", "level", "checkpoint", "timeToComplete", "timesRestarted"};
    ASSERT_EQ(v.size(), 5u);
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i)
        EXPECT_EQ(it.key(), keys[i]);
    EXPECT_TRUE(v["world"].is_number_integer());
    EXPECT_TRUE(v["timesRestarted"].is_number_integer());
    EXPECT_TRUE(v["timeToComplete"].is_number_float());
    EXPECT_EQ(v["checkpoint"], 1);
    auto probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 2);
    EXPECT_EQ(probe["camera"]["position"], 2);
    EXPECT_TRUE(probe["camera"]["moving"]);
    // The runes fly; the stage completes on the third arrival, the pads go dark behind them.
    EXPECT_EQ(s.checkpointState("Runes1"), "active");
    s.run({"wait 4"});
    EXPECT_EQ(s.checkpointState("Runes1"), "complete");
    for (const char* pad : {"r1_pad", "r2_pad", "r3_pad"})
        EXPECT_EQ(s.buttonState(pad), "inactive") << pad;
    // The camera's arrival begins the next stage.
    probe = s.probe();
    EXPECT_FALSE(probe["camera"]["moving"]);
    EXPECT_EQ(s.checkpointState("Runes2"), "active");
    for (const char* pad : {"q1_pad", "q2_pad", "q3_pad"})
        EXPECT_EQ(s.buttonState(pad), "highlighted") << pad;
    // The new stage's history starts where the stage was reached: undo goes no further back.
    s.send(3, "c3");
    ASSERT_EQ(s.tileOf(3), "c3");
    s.undo();
    EXPECT_EQ(s.tileOf(3), "r3");
    s.undo();
    EXPECT_EQ(s.tileOf(3), "r3");
    EXPECT_EQ(s.tileOf(1), "r1");
}

TEST(StageCompletion, TwoOnTheirPadsAndOneOnAnotherPadDoNotCompleteTheStage) {
    Stages s;
    s.send(1, "r1");
    s.send(2, "r3");
    s.send(3, "r2");
    s.run({"wait 1"});
    EXPECT_EQ(s.probe()["checkpoint"], 1);
    EXPECT_TRUE(s.events("analytics").empty());
}

TEST(StageCompletion, RestartKeepsTheStageReachedOrGoesBackToTheFirstStage) {
    Stages s;
    reachRunes1(s);
    s.run({"wait 4.5"});
    s.send(1, "c1");
    GameManager::Instance->RestartLevel(false);
    s.run({"frames 2", "wait 1", "wait-still 10"});
    auto probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 2);
    EXPECT_EQ(probe["camera"]["position"], 2);
    EXPECT_EQ(s.tileOf(1), "r1");
    EXPECT_EQ(s.tileOf(2), "r2");
    EXPECT_EQ(s.tileOf(3), "r3");
    EXPECT_EQ(s.checkpointState("Runes1"), "complete");
    EXPECT_EQ(s.checkpointState("Runes2"), "active");
    GameManager::Instance->RestartLevel(true);
    s.run({"frames 2", "wait 1", "wait-still 10"});
    probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 1);
    EXPECT_EQ(s.tileOf(1), "s1");
    EXPECT_EQ(s.checkpointState("Runes1"), "active");
    EXPECT_EQ(s.buttonState("r1_pad"), "highlighted");
}

TEST(StageCompletion, ALevelEnteredFromItsBeginningOpensTheCameraAndCountsTheFirstStage) {
    Stages s(0);
    auto probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 0);
    EXPECT_EQ(probe["camera"]["position"], 0);
    s.run({"wait 1.2"});
    probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 1);
    EXPECT_EQ(probe["camera"]["position"], 1);
    EXPECT_TRUE(probe["camera"]["moving"]);
    s.run({"wait 3.2"});
    EXPECT_FALSE(s.probe()["camera"]["moving"]);
    EXPECT_EQ(s.checkpointState("Runes1"), "active");
}

TEST(StageCompletion, ALevelEnteredAtALaterStageStartsWithEveryEarlierStageSolved) {
    Stages s(2);
    EXPECT_EQ(s.checkpointState("Start"), "complete");
    EXPECT_EQ(s.checkpointState("Runes1"), "complete");
    EXPECT_EQ(s.checkpointState("Runes2"), "active");
    // The first stage's lever is pulled, its pads dark; the characters start on them.
    EXPECT_TRUE(s.probe()["levers"][0]["pulled"]);
    for (const char* pad : {"r1_pad", "r2_pad", "r3_pad"})
        EXPECT_EQ(s.buttonState(pad), "inactive") << pad;
    EXPECT_EQ(s.tileOf(1), "r1");
    EXPECT_EQ(s.buttonState("q1_pad"), "highlighted");
    // Set-up stores no extra snapshot: there is nothing to undo.
    s.undo();
    EXPECT_EQ(s.tileOf(1), "r1");
}

}  // namespace sl::test
