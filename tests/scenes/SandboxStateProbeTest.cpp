// The runner's state probe, read after taps as a playthrough reads it.
#include <gtest/gtest.h>

#include "board/WaypointGlobals.h"
#include "mechanisms/GroundButton.h"
#include "platform/Math.h"
#include "support/Sandbox.h"

namespace sl::test {

using Json = nlohmann::ordered_json;

TEST(SandboxStateProbe, ShowsWhereEachCharacterStandsAndWhoIsSelected) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20", "state"});
    const Json probe = s.lastEvent("state");
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe["scene"], "Sandbox");
    EXPECT_EQ(probe["checkpoint"], 1);
    EXPECT_EQ(probe["selected"], 3);
    EXPECT_EQ(probe["tapMode"], "normal");
    struct Expected {
        int number;
        const char* tile;
        Vec3 position;
        const char* state;
    };
    const Expected expected[] = {{1, "c0", {0, 0, 0}, "Sitting"},
                                 {2, "c1", {1, 0, 0}, "Sitting"},
                                 {3, "f4_3", {4, 0, 3}, "Idle"}};
    const Json& characters = probe["characters"];
    ASSERT_EQ(characters.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Json& c = characters[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c["number"], e.number);
        EXPECT_EQ(c["tile"], e.tile) << e.number;
        EXPECT_EQ(c["state"], e.state) << e.number;
        EXPECT_EQ(c["tilePosition"], Json::array({e.position.x, e.position.y, e.position.z}));
        // A character comes to rest within a hundredth of its tile's centre.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(c["position"][static_cast<size_t>(k)].get<double>(), e.position[k], 0.01);
    }
    // Started at the first stage: its start checkpoint is behind, the door's stage is played.
    EXPECT_EQ(probe["checkpoints"], Json::parse(R"([{"name": "Checkpoint0", "state": "complete"},
                              {"name": "Checkpoint1", "state": "active"}])"));
    EXPECT_EQ(probe["still"], true);
    EXPECT_TRUE(probe["door"].is_null());
    EXPECT_EQ(probe["collectables"], Json::array());
}

TEST(SandboxStateProbe, FollowsAButtonAsItIsPressed) {
    Sandbox s;
    s.tileAt({5, 0, 4}).myButton->SwitchButtonState(GroundButton::ButtonStates::highlighted, false);
    s.run({"state"});
    // The pad, and the door tiles' pads, awake since the door's stage is played.
    EXPECT_EQ(s.lastEvent("state")["buttons"],
              Json::parse(R"([{"name": "PadButton", "player": 0, "state": "highlighted"},
                              {"name": "k3_pad", "player": 0, "state": "highlighted"},
                              {"name": "k4_pad", "player": 0, "state": "highlighted"},
                              {"name": "k5_pad", "player": 0, "state": "highlighted"}])"));
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 4", "wait-still 20", "state"});
    EXPECT_EQ(s.lastEvent("state")["buttons"][0]["state"], "active");
}

}  // namespace sl::test
