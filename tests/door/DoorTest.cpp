// The exit door by taps: it opens only with all three standing still on its pads, and its
// puzzle is solved by turning pieces until light from both power stones fills them.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/Stages.h"

namespace sl::test {

namespace {

using Json = nlohmann::ordered_json;

Json piece(Stages& s, const std::string& name) {
    const Json p = s.probe();
    for (const auto& x : p["door"]["pieces"])
        if (x["name"] == name) return x;
    ADD_FAILURE() << "no piece " << name;
    return nullptr;
}

size_t sounds(Stages& s, const std::string& path) {
    const auto e = s.events("soundStarted");
    return static_cast<size_t>(std::count_if(
        e.begin(), e.end(), [&](const Json& x) { return x.value("path", "") == path; }));
}

const char* kRotate = "event:/SFX/InGame/Stone Rotate";
const Json kAllLit = Json::array({true, true, true});
const Json kDark = Json::array({false, false, false});

}  // namespace

TEST(Door, OpensOnlyOnceAllThreeStandStillOnItsPads) {
    Stages s(3);
    EXPECT_EQ(s.probe()["door"]["state"], "Passive");
    s.send(1, "d1");
    s.send(2, "d2");
    EXPECT_EQ(s.probe()["door"]["state"], "Passive");
    EXPECT_EQ(s.stateOf(1), "AtDoor_InGame");
    // 3 reaches the last pad while 1 walks off its own: the door waits, and stays shut.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 2 0 7", "tap-character 1", "wait 0.4",
           "tap-tile 0 0 5"});
    s.run({"wait-still 20"});
    ASSERT_EQ(s.tileOf(3), "d3");
    ASSERT_EQ(s.tileOf(1), "q1");
    EXPECT_EQ(s.probe()["door"]["state"], "Passive");
    s.send(1, "d1");
    auto probe = s.probe();
    EXPECT_EQ(probe["door"]["state"], "Active");
    EXPECT_EQ(probe["checkpoint"], 4);
    EXPECT_EQ(probe["tapMode"], "justBreakables");
    // Taps on the stones are taken once the door has opened, 7.25 s on.
    s.run({"wait 7.1"});
    EXPECT_EQ(s.probe()["tapMode"], "justBreakables");
    s.run({"wait 0.2"});
    probe = s.probe();
    EXPECT_EQ(probe["tapMode"], "door");
    EXPECT_EQ(s.checkpointState("Exit"), "complete");
    EXPECT_EQ(probe["camera"]["position"], 4);
}

TEST(Door, ALevelReEnteredAfterItsDoorOpenedShowsThePuzzleLiveWithBothStones) {
    Stages s(4);
    const Json probe = s.probe();
    EXPECT_EQ(probe["door"]["state"], "Active");
    EXPECT_EQ(probe["tapMode"], "door");
    // Blue stone B lights its own arm and its core, and through the bottom T green stone A's
    // free arm; A is full, B's free arm is dark, so the door is not solved.
    const Json a = piece(s, "stoneA"), b = piece(s, "stoneB");
    EXPECT_EQ(a["lit"], kAllLit);
    EXPECT_EQ(a["colors"], Json::array({1, 1, 2}));
    EXPECT_TRUE(a["fullPower"]);
    EXPECT_EQ(b["lit"], Json::array({true, true, false}));
    EXPECT_FALSE(b["fullPower"]);
    EXPECT_EQ(piece(s, "bottomT")["colors"], Json::array({2, 2, 2}));
}

TEST(Door, AStoneThatCannotTurnIgnoresTapsAndQuickTapsAddUpToOneAndAHalfSeconds) {
    Stages s(4);
    s.run({"tap-object stoneA", "wait 0.1"});
    EXPECT_EQ(s.probe()["door"]["piecesRotated"], 0);
    EXPECT_EQ(sounds(s, kRotate), 0u);
    // Five quick taps: 0.4 s a quarter would make 1.6 s; the fifth adds no time and no sound.
    for (int i = 0; i < 5; ++i)
        s.run({"tap-object rightCorner", "frames 2"});
    EXPECT_EQ(s.probe()["door"]["piecesRotated"], 5);
    EXPECT_EQ(sounds(s, kRotate), 4u);
    s.run({"wait 1.25"});
    EXPECT_TRUE(piece(s, "rightCorner")["turning"]);
    s.run({"wait 0.25"});
    EXPECT_FALSE(piece(s, "rightCorner")["turning"]);
}

TEST(Door, TurningCutsTheLightAndAReRouteBringsAnotherStonesColour) {
    Stages s(4);
    // Two turns of the left corner take A's green light into the top T, a tenth of a second
    // a chamber.
    s.run({"tap-object leftCorner", "wait 0.5", "tap-object leftCorner", "wait 1"});
    EXPECT_EQ(piece(s, "leftCorner")["lit"], kAllLit);
    EXPECT_EQ(piece(s, "topT")["colors"], Json::array({1, 1, 1}));
    // Turning the bottom T cuts the blue light through it at once.
    s.run({"tap-object bottomT", "frames 2"});
    EXPECT_EQ(piece(s, "bottomT")["lit"], kDark);
    s.run({"wait 0.2"});
    EXPECT_EQ(piece(s, "stoneA")["lit"], Json::array({true, true, false}));
    // Three quarters in all: it now joins the top T to A's free arm, which lights green.
    s.run({"tap-object bottomT", "frames 2", "tap-object bottomT", "wait 1.6"});
    EXPECT_EQ(piece(s, "bottomT")["colors"], Json::array({1, 1, 1}));
    EXPECT_EQ(piece(s, "stoneA")["colors"], Json::array({1, 1, 1}));
    EXPECT_EQ(s.probe()["door"]["state"], "Active");
}

TEST(Door, SolvingThePuzzleUnlocksTheDoorAndCompletesTheLevel) {
    Stages s(4);
    s.run({"tap-object leftCorner", "wait 0.5", "tap-object leftCorner", "wait 0.6",
           "tap-object topT", "wait 0.6"});
    EXPECT_EQ(s.probe()["door"]["state"], "Active");
    s.run({"tap-object rightCorner", "wait 0.8"});
    const Json probe = s.probe();
    EXPECT_EQ(probe["door"]["state"], "Solved");
    EXPECT_EQ(probe["tapMode"], "justBreakables");
    EXPECT_EQ(probe["door"]["piecesRotated"], 4);
    EXPECT_EQ(piece(s, "stoneB")["colors"], Json::array({2, 2, 1}));
    // The celebration, then the level fades out; the end of the fade completes it and the next
    // scene loads.
    s.run({"wait 2.5"});
    EXPECT_EQ(s.probe()["interface"]["level"], "FadeOut");
    EXPECT_EQ(s.probe()["scene"], "Stages");
    s.run({"wait 1.5"});
    const auto reports = s.events("analytics");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()["name"], "levelComplete");
    // The test level is in no world of the catalogue: it ends like a world's last level.
    EXPECT_EQ(s.probe()["scene"], "Gold");
}

}  // namespace sl::test
