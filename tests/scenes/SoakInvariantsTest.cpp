// The soak's invariants hold through ordinary play and name each fault put into the sandbox.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/tools/SoakInvariants.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/Sandbox.h"

namespace sl::test {

TEST(SoakInvariants, HoldThroughOrdinaryPlay) {
    Sandbox s;
    SoakInvariants rules;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 3"});
    for (int frame = 0; frame < 600; ++frame) {
        s.runner().stepFrame();
        ASSERT_EQ(rules.check(s.world()), "") << "frame " << frame;
    }
}

// The pad counts are the characters on pads (the menu round trip from a pad, where they are left
// over outside the level, replays from tests/fixtures/soak in the soak's script test).
TEST(SoakInvariants, PadCountsAreTheCharactersOnPads) {
    Sandbox s;
    SoakInvariants rules;
    s.runner().stepFrame();
    ASSERT_EQ(rules.check(s.world()), "");
    PlayerManager::Instance->playersOnCheckPointButtons = 1;
    EXPECT_NE(rules.check(s.world()).find("playersOnCheckPointButtons is 1 with 0"),
              std::string::npos);
    PlayerManager::Instance->playersOnCheckPointButtons = 0;
    PlayerManager::Instance->playersOnDoorButtons = 2;
    EXPECT_NE(rules.check(s.world()).find("playersOnDoorButtons is 2 with 0"), std::string::npos);
}

// A restart with a character on a rune pad: the reloaded level holds the old count until its
// first frame clears it, and nothing reads it before then.
TEST(SoakInvariants, PadCountsAreReadOnceARestartedLevelHasBegun) {
    Sandbox s("Mechanisms");
    SoakInvariants rules;
    // The pot in front of the pad hides its middle from the camera: it goes first.
    s.run({"wait 5", "tap-object Pot3", "wait 1", "tap-character 1", "wait 0.5", "tap-tile 3 0 0",
           "wait-still 20"});
    ASSERT_EQ(rules.check(s.world()), "");
    ASSERT_EQ(PlayerManager::Instance->playersOnCheckPointButtons, 1);
    const void* before = s.world().loadedScene();
    // Outside a frame the reload is at once: the level is loaded and has not begun.
    GameManager::Instance->RestartLevel(false);
    bool reloaded = s.world().loadedScene() != before || s.world().time().timeSinceLevelLoad == 0;
    ASSERT_EQ(rules.check(s.world()), "");
    for (int frame = 0; frame < 120; ++frame) {
        s.runner().stepFrame();
        reloaded = reloaded || s.world().loadedScene() != before ||
                   s.world().time().timeSinceLevelLoad < 0.5;
        ASSERT_EQ(rules.check(s.world()), "") << "frame " << frame;
    }
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(PlayerManager::Instance->playersOnCheckPointButtons, 0);
}

struct Fault {
    const char* what;
    std::function<void(Sandbox&)> put;
    const char* named;  // a part of the message that must name it
};

class SoakInvariantsFault : public testing::TestWithParam<Fault> {};

TEST_P(SoakInvariantsFault, IsNamed) {
    Sandbox s;
    SoakInvariants rules;
    s.runner().stepFrame();
    ASSERT_EQ(rules.check(s.world()), "");
    GetParam().put(s);
    std::string broken = rules.check(s.world());
    // Rules about time (standing still) need a few seconds of frames.
    for (int frame = 0; frame < 60 * 12 && broken.empty(); ++frame) {
        s.runner().stepFrame();
        broken = rules.check(s.world());
    }
    EXPECT_NE(broken.find(GetParam().named), std::string::npos) << broken;
}

const float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Faults, SoakInvariantsFault,
    testing::Values(
        Fault{"moving count out of range",
              [](Sandbox&) { PlayerManager::Instance->playersMoving = 4; }, "playersMoving is 4"},
        Fault{"moving count left over while all rest",
              [](Sandbox&) { PlayerManager::Instance->playersMoving = 1; },
              "playersMoving is 1 while every character rests"},
        Fault{"a tile held by a character elsewhere",
              [](Sandbox& s) { s.tileAt(Vec3(5, 0, 3)).playerUsing = 2; },
              "is held by character 2"},
        Fault{"a tile reserved off the route",
              [](Sandbox& s) { s.tileAt(Vec3(5, 0, 3)).playerPathUsing = 1; },
              "is reserved for character 1"},
        Fault{"a character off its tile",
              [](Sandbox& s) {
                  s.player(2).playerMovement->setPosition(s.tileOf(2) + Vec3(3, 0, 0));
              },
              "character 2 rests at"},
        Fault{"a position that is not a number",
              [](Sandbox& s) { s.player(1).playerMovement->setPosition(Vec3(nan, 0, 0)); },
              "turned by a NaN"}),
    [](const testing::TestParamInfo<Fault>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace sl::test
