// Buttons, laser platforms and sitting down, as the characters reach them.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
size_t count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), x));
}
using States = GroundButton::ButtonStates;
}  // namespace

TEST(SandboxMechanisms, EndingARouteOnAButtonPressesItAndLeavingReleasesIt) {
    Sandbox s;
    GroundButton& pad = *s.tileAt({5, 0, 4}).myButton;
    pad.SwitchButtonState(States::highlighted, false);
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 3", "wait-still 20"});
    // Passing over the pad does not press it.
    s.run({"tap-tile 5 0 5"});
    bool pressedOnTheWay = false;
    for (int i = 0; i < 300; ++i) {
        s.runner().stepFrame();
        pressedOnTheWay = pressedOnTheWay || pad.active;
    }
    s.run({"wait-still 10"});
    ASSERT_EQ(s.tileOf(3), Vec3(5, 0, 5));
    EXPECT_FALSE(pressedOnTheWay);
    EXPECT_EQ(pad.currentState, States::highlighted);
    // Ending there does.
    s.run({"tap-tile 5 0 4", "wait-still 10"});
    EXPECT_EQ(pad.currentState, States::active);
    EXPECT_TRUE(pad.active);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Button On"), 1u);
    // Leaving (on reaching the next tile) keeps it pressed for its release delay.
    s.run({"tap-tile 5 0 5"});
    for (int i = 0; i < 120 && s.tileOf(3) != Vec3(5, 0, 5); ++i)
        s.runner().stepFrame();
    EXPECT_EQ(pad.currentState, States::activeRelease);
    EXPECT_TRUE(pad.active);
    s.runner().stepSeconds(0.4);
    EXPECT_TRUE(pad.active);
    s.runner().stepSeconds(0.2);
    EXPECT_EQ(pad.currentState, States::highlighted);
    EXPECT_FALSE(pad.active);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Button Off"), 1u);
}

TEST(SandboxMechanisms, TheLaserBridgeOpensForItsOwnerAfterTheSetUpSilence) {
    Sandbox s;
    Waypoint& laser = s.optionAt({-1, 0, 3});
    s.run({"wait 1.5", "tap-character 3"});
    EXPECT_FALSE(laser.activated);
    s.run({"wait 0.12"});
    EXPECT_TRUE(laser.activated);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Laser Open"), 1u);
    // Another character's selection closes it again.
    s.run({"tap-character 2", "wait 0.12"});
    EXPECT_FALSE(laser.activated);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Laser Close"), 1u);
    // Selecting a character that owns no platform leaves it alone.
    s.run({"tap-character 1", "wait 0.2"});
    EXPECT_FALSE(laser.activated);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Laser Close"), 1u);
}

TEST(SandboxMechanisms, ACharacterDeselectedWhileWalkingSitsDownWhereItsRouteEnds) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait 0.6", "tap-character 1"});
    Player& p = s.player(3);
    EXPECT_FALSE(p.thePath.empty());
    s.run({"wait-still 20", "wait 0.3"});
    EXPECT_EQ(s.tileOf(3), Vec3(4, 0, 3));
    EXPECT_EQ(p.playerState, PlayerStates::Sitting);
    EXPECT_TRUE(p.anim->getBool("Sitting"));
    // Its tile stays in the search for itself.
    EXPECT_TRUE(s.tileAt({4, 0, 3}).walkable);
    EXPECT_EQ(s.tileAt({4, 0, 3}).playerUsing, 3);
}

}  // namespace sl::test
