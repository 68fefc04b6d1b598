// Blue's laser bridge on the mechanisms level, driven by taps and read through the state probe:
// it opens for blue, who crosses it, and for nobody else; its beam is blue's colour, and closed
// it gives off sparks.
#include <fstream>

#include "MechanismsLevel.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

// The primary colour of character n's first colour profile, as the colour manager's prefab has it.
std::string primaryOf(int n) {
    std::ifstream in(contentDir() + "/prefabs/managers/colors.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& child : doc["children"])
        if (child["id"] == "colors" + std::to_string(n))
            for (const auto& c : child["components"])
                if (c["type"] == "PlayerColors") return c["colorProfiles"][0]["primary"];
    ADD_FAILURE() << "no colours of character " << n;
    return "";
}
}  // namespace

TEST(LaserScene, TheBridgeOpensForItsOwnerOnlyAndShowsHerColour) {
    MechanismsLevel s;
    // Green is selected: the bridge is closed and sparks.
    Json beam = s.of("lasers", "beam");
    EXPECT_EQ(beam["owner"], 2);
    EXPECT_EQ(beam["open"], false);
    EXPECT_EQ(beam["sparks"], 5.0);
    EXPECT_EQ(beam["color"], primaryOf(2));
    s.send(1, "tap-tile 4 0 -3");
    EXPECT_NE(s.tileOf(1), "lFar");
    EXPECT_NE(s.tileOf(1), "beam");
    EXPECT_EQ(s.played("event:/SFX/InGame/Path Fail"), 1u);
    // Blue's selection opens it, and she walks over it.
    s.run({"tap-character 2", "wait 0.5"});
    beam = s.of("lasers", "beam");
    EXPECT_EQ(beam["open"], true);
    EXPECT_EQ(beam["sparks"], 0.0);
    s.send(2, "tap-tile 4 0 -3");
    EXPECT_EQ(s.tileOf(2), "lFar");
    // Green's selection closes it behind her; green still cannot follow.
    s.run({"tap-character 1", "wait 0.5"});
    EXPECT_EQ(s.of("lasers", "beam")["open"], false);
    s.send(1, "tap-tile 4 0 -2");
    EXPECT_NE(s.tileOf(1), "beam");
    EXPECT_EQ(s.played("event:/SFX/InGame/Path Fail"), 2u);
}

}  // namespace sl::test
