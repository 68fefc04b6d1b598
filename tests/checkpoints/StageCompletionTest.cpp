// Reaching a rune checkpoint by taps: the analytics, the counter, the runes, the camera and the
// new stage's restore history; restarting from the stage and from the start.
#include <gtest/gtest.h>

#include "support/Stages.h"

namespace sl::test {

namespace {

using Json = nlohmann::ordered_json;

void reachRunes1(Stages& s) {
    s.send(1, "r1");
    s.send(2, "r2");
    s.send(3, "r3");
}

// One rune stage of the level, reached by sending the three characters to its pads.
struct Stage {
    const char* name;
    const char* pads[3];      // the characters' pad tiles, 1 to 3
    const char* next;         // the checkpoint whose stage begins after it
    const char* nextPads[3];  // that checkpoint's pad buttons
    const char* step;         // a tile character 3 walks to in the next stage
    Json center;              // the camera pivot's place for the next stage
};

const Stage kStages[] = {
    {"Runes1", {"r1", "r2", "r3"}, "Runes2", {"q1_pad", "q2_pad", "q3_pad"}, "c3", {0.5, 0.0, 3.5}},
    {"Runes2", {"q1", "q2", "q3"}, "Exit", {"d1_pad", "d2_pad", "d3_pad"}, "e3", {0.5, 0.0, 5.5}},
};

}  // namespace

TEST(StageCompletion, EachRuneStageIsCountedAndReportedAndSendsTheRunesAndTheCameraOn) {
    Stages s;
    int counter = 1;
    for (const Stage& stage : kStages) {
        SCOPED_TRACE(stage.name);
        for (int n = 1; n <= 3; ++n)
            s.send(n, stage.pads[n - 1]);
        EXPECT_EQ(s.probe()["checkpoint"], counter);
        // The report of the stage, with the counter still at the stage played; the camera sets
        // off 0.4 s after the last character stopped.
        s.run({"wait 0.5"});
        const auto reports = s.events("analytics");
        ASSERT_EQ(reports.size(), static_cast<size_t>(counter));
        const Json& report = reports.back();
        EXPECT_EQ(report["name"], "checkpointComplete");
        const Json& v = report["values"];
        const char* keys[] = {"world", "level", "checkpoint", "timeToComplete", "timesRestarted"};
        ASSERT_EQ(v.size(), 5u);
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i)
            EXPECT_EQ(it.key(), keys[i]);
        EXPECT_TRUE(v["world"].is_number_integer());
        EXPECT_TRUE(v["level"].is_number_integer());
        EXPECT_TRUE(v["timesRestarted"].is_number_integer());
        EXPECT_TRUE(v["timeToComplete"].is_number_float());
        EXPECT_EQ(v["checkpoint"], counter);
        EXPECT_EQ(v["timesRestarted"], 0);
        // The stage's time starts when the stage before it was complete: each takes about 5 s
        // here, the two together and the runes' flight 14 s.
        EXPECT_GT(v["timeToComplete"].get<double>(), 3.0);
        EXPECT_LT(v["timeToComplete"].get<double>(), 9.0);
        counter += 1;
        Json probe = s.probe();
        EXPECT_EQ(probe["checkpoint"], counter);
        EXPECT_EQ(probe["camera"]["position"], counter);
        EXPECT_TRUE(probe["camera"]["moving"]);
        // The runes fly; the stage completes on the third arrival, the pads go dark behind
        // them.
        EXPECT_EQ(s.checkpointState(stage.name), "active");
        s.run({"wait 4"});
        EXPECT_EQ(s.checkpointState(stage.name), "complete");
        for (const char* tile : stage.pads)
            EXPECT_EQ(s.buttonState(std::string(tile) + "_pad"), "inactive") << tile;
        // The camera's arrival begins the next stage.
        probe = s.probe();
        EXPECT_FALSE(probe["camera"]["moving"]);
        EXPECT_EQ(probe["camera"]["center"], stage.center);
        EXPECT_EQ(s.checkpointState(stage.next), "active");
        for (const char* pad : stage.nextPads)
            EXPECT_EQ(s.buttonState(pad), "highlighted") << pad;
        // The new stage's history starts where the stage was reached: undo goes no further
        // back.
        s.send(3, stage.step);
        ASSERT_EQ(s.tileOf(3), stage.step);
        s.undo();
        EXPECT_EQ(s.tileOf(3), stage.pads[2]);
        // Back on the reached stage's dark pad, which stays dark.
        EXPECT_EQ(s.buttonState(std::string(stage.pads[2]) + "_pad"), "inactive");
        s.undo();
        EXPECT_EQ(s.tileOf(3), stage.pads[2]);
        EXPECT_EQ(s.tileOf(1), stage.pads[0]);
        EXPECT_EQ(s.probe()["interface"]["undo"], false);
    }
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
    s.restart(false);
    auto probe = s.probe();
    EXPECT_EQ(probe["checkpoint"], 2);
    EXPECT_EQ(probe["camera"]["position"], 2);
    EXPECT_EQ(s.tileOf(1), "r1");
    EXPECT_EQ(s.tileOf(2), "r2");
    EXPECT_EQ(s.tileOf(3), "r3");
    EXPECT_EQ(s.checkpointState("Runes1"), "complete");
    EXPECT_EQ(s.checkpointState("Runes2"), "active");
    // The restart is counted in the stage's report.
    s.send(1, "q1");
    s.send(2, "q2");
    s.send(3, "q3");
    s.run({"wait 0.5"});
    const auto reports = s.events("analytics");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["values"]["checkpoint"], 2);
    EXPECT_EQ(reports[1]["values"]["timesRestarted"], 1);
    s.restart(true);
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
