// Levels are scenes: found by name in content/levels, refused with their first fault, and built
// with what their lines imply.
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "level/LevelBuilder.h"
#include "level/LevelSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/render/MeshFilter.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
std::string fixtureLevels() {
    return fixturesDir() + "/levels";
}
}  // namespace

TEST(LevelSource, AFaultyLevelIsRefusedWithItsFirstFaultAndTheSceneStays) {
    TestWorld tw(fixtureLevels());
    EXPECT_TRUE(tw->scenes().exists("Broken"));
    const std::string error = tw->scenes().loadNow("Broken");
    EXPECT_NE(error.find("levels/Broken.level: line 3: two tiles at [0, 0, 0]"), std::string::npos)
        << error;
    EXPECT_NE(error.find("(and 1 more: stonelight check-level Broken)"), std::string::npos)
        << error;
    EXPECT_EQ(tw->scenes().activeSceneName(), "");
}

TEST(LevelSource, ALevelIsASceneByItsNameAndOnlyByAPlainName) {
    TestWorld tw(fixtureLevels());
    const auto names = tw->scenes().sceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Broken"), names.end());
    for (const char* name : {"../levels/Broken", "levels/Broken", "Broken.level", ""})
        EXPECT_FALSE(tw->scenes().exists(name)) << name;
}

TEST(LevelSource, TilesAreBuiltWithWhatTheirLinesImply) {
    const char* text = R"({"level": "Built"}
{"palette": "Night", "background": "#102030"}
{"tile": "s1", "at": [0, 0, 0]}
{"tile": "s2", "at": [1, 0, 0]}
{"tile": "s3", "at": [2, 0, 0]}
{"tile": "foot", "kind": "ladderFoot", "at": [0, 0, 1], "top": "top"}
{"tile": "top", "kind": "ladderTop", "at": [0, 2, 2]}
{"tile": "high", "at": [1, 2, 2]}
{"tile": "gate", "kind": "portal", "at": [2, 0, 1], "turn": 90, "to": "away", "portal": "GateOut"}
{"tile": "away", "kind": "portal", "at": [6, 0, 1], "to": "gate"}
{"tile": "d1", "kind": "doorButton", "at": [0, 0, -1]}
{"tile": "d2", "kind": "doorButton", "at": [1, 0, -1]}
{"tile": "d3", "kind": "doorButton", "at": [2, 0, -1]}
{"wall": "Fence", "between": ["s1", "s2"]}
{"prop": "Stone", "prefab": "tiles/Plain", "at": [5, 0, 5], "turn": 90, "scale": [2, 1, 2]}
{"checkpoint": "Start", "start": ["s1", "s2", "s3"]}
{"checkpoint": "Exit", "mode": "exitDoor", "shared": ["d1", "d2", "d3"]}
{"camera": "A", "center": [1, 0, 1], "eye": [1, 12, -6]}
{"camera": "B", "center": [1, 0, 1], "eye": [1, 12, -6]}
{"camera": "C", "center": [1, 0, 1], "eye": [1, 12, -6]}
)";
    TestWorld tw;
    LevelFile level;
    std::vector<LevelFault> faults;
    ASSERT_TRUE(readCheckedLevel(text, "Built.level", "Built", tw->registry(), level, faults));
    ReadError error;
    ASSERT_TRUE(tw->scenes().loadDocument("Built", buildLevelScene(level), "Built.level", error))
        << error.message();

    auto option = [&](const char* tile, size_t i) {
        return tw->find(tile)->getComponents<Waypoint>().at(i);
    };
    // The ladder's ends link to each other, foot option 0 up, top option 0 down.
    EXPECT_EQ(option("foot", 0)->linkedWaypoint.get(), option("top", 0));
    EXPECT_EQ(option("top", 0)->linkedWaypoint.get(), option("foot", 0));
    EXPECT_EQ(option("foot", 0)->tileOption, Waypoint::TileType::LadderBottom);
    EXPECT_EQ(option("foot", 1)->tileOption, Waypoint::TileType::Generic);
    // A turned portal stands on its tile's forward side and leads to its pair's portal.
    GameObject* out = tw->find("GateOut");
    ASSERT_NE(out, nullptr);
    EXPECT_LT(distance(out->transform().position(), Vec3(3, 0, 1)), 0.01f);
    EXPECT_EQ(out->getComponent<Waypoint>()->linkedWaypoint.get(),
              tw->find("away_portal")->getComponent<Waypoint>());
    // Stone columns reach from each tile's top down to the ground below the lowest tiles.
    for (const char* tile : {"s1", "high", "top"}) {
        GameObject* o = tw->find(tile);
        Vec3 low, high;
        o->getComponent<MeshFilter>()->sharedMesh->bounds(low, high);
        EXPECT_NEAR(o->transform().position().y + low.y, -0.5f, 0.01f) << tile;
    }
    // A wall stands on the edge between its tiles, thin across it; a prop as it is placed.
    GameObject* fence = tw->find("Fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_LT(distance(fence->transform().position(), Vec3(0.5f, 0.5f, 0)), 0.01f);
    EXPECT_EQ(fence->layer(), tw->layers().index("Blocker"));
    GameObject* stone = tw->find("Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_LT(distance(stone->transform().position(), Vec3(5, 0, 5)), 0.01f);
    EXPECT_LT(distance(stone->transform().localScale(), Vec3(2, 1, 2)), 0.01f);
    EXPECT_NEAR(stone->transform().eulerAngles().y, 90, 0.1f);
    // The palette's colour is the camera's.
    EXPECT_EQ(toHex(Camera::main(tw.world())->backgroundColor), "#102030ff");
}

}  // namespace sl::test
