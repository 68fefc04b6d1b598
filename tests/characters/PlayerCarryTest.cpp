// A character follows the tile it stands on; restore points wait for everyone to stop.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "input/PlayerManager.h"
#include "platform/World.h"
#include "support/Sandbox.h"

namespace sl::test {

// The root must land on the tile itself, while the body below it keeps its offset, turned with the
// tile.
TEST(PlayerCarry, AnIdleCharacterMovesAndTurnsWithItsTile) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20"});
    Player& p = s.player(3);
    Transform& tile = s.optionAt({4, 0, 3}).transform();
    // Measured before the tile is touched. The check below turns it by the tile's whole new
    // rotation, which fits a tile that had no rotation at this point.
    const Vec3 offset = p.playerMovement->position() - tile.position();
    tile.setPosition({4.5f, 0.25f, 3});
    tile.setRotation(fromEuler(0, 30, 0));
    // A single frame has to be enough: the character is carried along at once and does not glide
    // after the tile.
    s.runner().stepFrame();
    EXPECT_NEAR(distance(p.transform().position(), tile.position()), 0, 1e-4f);
    EXPECT_NEAR(distance(p.playerMovement->position(), tile.position() + tile.rotation() * offset),
                0, 1e-3f);
    // Put the other way round, the root's rotation times offsetRot gives the tile's rotation.
    EXPECT_NEAR(angleBetween(p.transform().rotation(), tile.rotation() * glm::inverse(p.offsetRot)),
                0, 0.1f);
}

TEST(PlayerCarry, ARestorePointIsStoredOnceWhenTheLastMovingCharacterStops) {
    Sandbox s;
    Checkpoint& cp = *CheckpointManager::Instance->CurrentCheckpoint();
    const size_t before = cp.restorePoints.size();
    // Two characters walking at once.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 6 0 5", "wait 0.6", "tap-character 2",
           "wait 0.5", "tap-tile 3 0 0"});
    size_t atFirstStop = 0;
    bool oneStopped = false;
    // The limit of 1200 frames, 20 s at 60 a second, ends the loop if a character never stops. The
    // check of playersMoving after it then reports the failure.
    for (int i = 0; i < 1200 && PlayerManager::Instance->playersMoving > 0; ++i) {
        s.runner().stepFrame();
        // An empty route is not enough to count as stopped, since the last step may still be
        // finishing. moveComplete has to be true as well.
        const bool stopped2 = s.player(2).thePath.empty() && s.player(2).moveComplete;
        const bool stopped3 = s.player(3).thePath.empty() && s.player(3).moveComplete;
        // True on the first frame where exactly one of the two rests. If both stopped on the same
        // frame, oneStopped would stay false and the test would fail rather than pass without
        // having seen the case.
        if (!oneStopped && stopped2 != stopped3) {
            oneStopped = true;
            atFirstStop = cp.restorePoints.size();
        }
    }
    EXPECT_TRUE(oneStopped);
    EXPECT_EQ(atFirstStop, before);
    EXPECT_EQ(PlayerManager::Instance->playersMoving, 0);
    // Two walks that overlap give one restore point together, not one each.
    EXPECT_EQ(cp.restorePoints.size(), before + 1);
    const auto& stores = cp.restorePoints.back().playerStores;
    ASSERT_EQ(stores.size(), 3u);
    // The stores are in character order from 0, so character 2 is at index 1 and character 3 at
    // index 2.
    EXPECT_EQ(stores[1].currentWaypoint->transform().position(), Vec3(3, 0, 0));
    EXPECT_EQ(stores[2].currentWaypoint->transform().position(), Vec3(6, 0, 5));
}

TEST(PlayerCarry, TheFirstSettlingAfterTheLoadStoresNoRestorePoint) {
    Sandbox s;
    // The reset stored the starting positions; the characters settling within the first second
    // added nothing.
    EXPECT_EQ(CheckpointManager::Instance->CurrentCheckpoint()->restorePoints.size(), 1u);
}

TEST(PlayerCarry, LaserPlatformsSwitchSilentlyInTheFirstTwoSeconds) {
    Sandbox s;
    // The tap below has to fall within the quiet two seconds. If set-up ever takes longer, the
    // test stops here instead of judging sounds from the wrong period.
    ASSERT_LT(s.world().time().timeSinceLevelLoad, 1.9);
    s.run({"tap-character 3", "wait 0.15"});
    // Shows that the platform did switch, so the missing sound cannot be explained by nothing
    // having happened.
    EXPECT_TRUE(s.optionAt({-1, 0, 3}).activated);
    const auto v = s.sounds();
    EXPECT_EQ(std::count(v.begin(), v.end(), "event:/SFX/InGame/Laser Open"), 0);
}

}  // namespace sl::test
