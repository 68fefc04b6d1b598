// The lever of the mechanisms level, driven by taps and read through the state probe: its pull
// opens the ladder and lights the lamp after their delay and raises the gate after its own, with
// its sound; undoing the move that pulled it switches them back after 0.15 of those delays.
#include "MechanismsLevel.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

bool pulled(MechanismsLevel& s) {
    return s.of("levers", "pull")["pulled"] == true;
}

// Orange climbs onto the lever; the test goes on from the frame the lever is pulled.
void pull(MechanismsLevel& s) {
    s.tap(3, "tap-tile 6 0 0");
    ASSERT_TRUE(s.stepUntil([&] { return pulled(s); }, 10));
}
}  // namespace

TEST(LeverScene, APullOpensTheLadderAndLightsTheLampAfterItsDelayAndRaisesTheGateAfterItsOwn) {
    MechanismsLevel s;
    // Closed, the ladder does not take anyone up to the ledge.
    s.send(3, "tap-tile 7 1 -1");
    EXPECT_NE(s.tileOf(3), "gTop");
    EXPECT_EQ(s.played("event:/SFX/InGame/Path Fail"), 1u);
    const Json none = Json::array();
    Json works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], none);
    EXPECT_EQ(works["links"], none);
    EXPECT_EQ(works["animated"], none);

    pull(s);
    EXPECT_EQ(s.played("event:/SFX/InGame/Lever"), 1u);
    s.run({"wait 0.9"});
    works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], none);
    EXPECT_EQ(works["links"], none);
    s.run({"wait 0.2"});
    works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], Json::array({"Lamp"}));
    EXPECT_EQ(works["links"], Json::array({"gFoot", "gTop"}));
    EXPECT_EQ(works["animated"], none);
    EXPECT_EQ(s.played("event:/SFX/InGame/Prop Motion"), 0u);
    s.run({"wait 0.5"});
    EXPECT_EQ(s.of("switches", "LeverWorks")["animated"], Json::array({"Gate"}));
    EXPECT_EQ(s.played("event:/SFX/InGame/Prop Motion"), 1u);

    // Open, it takes her up.
    s.run({"wait-still 20"});
    s.send(3, "tap-tile 7 1 -1");
    EXPECT_EQ(s.tileOf(3), "gTop");
    EXPECT_EQ(s.played("event:/SFX/InGame/Lever"), 1u);
}

TEST(LeverScene, UndoingThePullSwitchesItBackAfterAFractionOfItsDelays) {
    MechanismsLevel s;
    pull(s);
    s.run({"wait 2", "wait-still 20"});
    ASSERT_EQ(s.of("switches", "LeverWorks")["animated"], Json::array({"Gate"}));
    s.run({"tap-object PocketButton", "wait 0.3", "tap-object UndoButton"});
    ASSERT_TRUE(s.stepUntil([&] { return !pulled(s); }, 2));
    EXPECT_EQ(s.of("levers", "pull")["pulled"], false);
    s.run({"wait 0.1"});
    Json works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], Json::array({"Lamp"}));
    s.run({"wait 0.1"});
    works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], Json::array());
    EXPECT_EQ(works["links"], Json::array());
    EXPECT_EQ(works["animated"], Json::array({"Gate"}));
    s.run({"wait 0.06"});
    EXPECT_EQ(s.of("switches", "LeverWorks")["animated"], Json::array());
    // Pulled again, it plays its sound again.
    s.run({"wait-still 20", "tap-object PocketButton", "wait 0.3"});
    pull(s);
    EXPECT_EQ(s.played("event:/SFX/InGame/Lever"), 2u);
}

}  // namespace sl::test
