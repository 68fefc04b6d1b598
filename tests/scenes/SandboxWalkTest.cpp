/*
 * Checks the two basics that the other sandbox tests build on: the state the sandbox settles into,
 * and a plain walk that reserves its route, then gives it back on arrival.
 */
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "support/Sandbox.h"

namespace sl::test {

TEST(SandboxWalk, TheSandboxSettlesWithCharacterOneSelected) {
    // No script runs here: the values are those left by the constructor's own settling.
    Sandbox s;
    EXPECT_EQ(PlayerManager::Instance->activePlayer, 1);
    EXPECT_EQ(PlayerManager::Instance->playersMoving, 0);
    EXPECT_EQ(s.tileOf(1), Vec3(0, 0, 0));
    EXPECT_EQ(s.player(1).playerState, PlayerStates::Idle);
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
    EXPECT_EQ(s.player(3).playerState, PlayerStates::Sitting);
    EXPECT_EQ(s.tileAt({2, 0, 0}).playerUsing, 3);
}

}  // namespace sl::test

namespace sl::test {

TEST(SandboxWalk, ASelectedCharacterWalksToTheTappedTileAndFreesItsRoute) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3"});
    // A copy, because the player's own path changes as it walks; the same tiles are visited again
    // after arrival to see each reservation go from 3 to 0.
    const std::vector<Ref<Waypoint>> route = s.player(3).thePath;
    ASSERT_FALSE(route.empty());
    for (const auto& w : route)
        EXPECT_EQ(w->globals->playerPathUsing, 3);
    s.run({"wait-still 20"});
    EXPECT_EQ(s.tileOf(3), Vec3(4, 0, 3));
    EXPECT_EQ(s.player(3).playerState, PlayerStates::Idle);
    EXPECT_TRUE(s.player(3).moveComplete);
    EXPECT_EQ(s.tileAt({4, 0, 3}).playerUsing, 3);
    EXPECT_EQ(s.tileAt({2, 0, 0}).playerUsing, 0);
    for (const auto& w : route)
        EXPECT_EQ(w->globals->playerPathUsing, 0);
    const auto sounds = s.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "event:/SFX/InGame/Tap"), sounds.end());
    // Tapping a tile moves the selected character without changing the selection.
    EXPECT_EQ(PlayerManager::Instance->activePlayer, 3);
}

}  // namespace sl::test
