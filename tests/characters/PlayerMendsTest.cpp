// Situations where the steps as first written would freeze, hang or lose a tile.
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
// The position is the centre of the box. At x 4.5 with a width of 0.1 it is a thin wall on the
// border between the tiles at x 4 and x 5. The layer is what marks it as an obstacle for the route
// checks.
void addBlocker(Sandbox& s, const Vec3& at, const Vec3& size) {
    GameObject& o = s.world().createObject("TestBlocker");
    o.setLayer(s.world().layers().index("Blocker"));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
}
void selectThree(Sandbox& s) {
    s.run({"tap-character 3", "wait 0.5"});
}
}  // namespace

TEST(PlayerMends, AStaleSittingKindInAnOptionDoesNotFreezeTheWalk) {
    Sandbox s;
    selectThree(s);
    s.run({"tap-tile 5 0 0"});
    Player& p = s.player(3);
    ASSERT_GE(p.thePath.size(), 2u);
    // moveMethod is stored in the tile and tells how it is entered. Sitting is a way of resting,
    // so a walk that waited for such a step to finish would never get past this tile.
    p.thePath[1]->moveMethod = PlayerStates::Sitting;
    s.run({"wait-still 10"});
    EXPECT_EQ(s.tileOf(3), Vec3(5, 0, 0));
    // A step that hangs would show in one of these two: the character would still be counted as
    // moving, or its tile action would still be marked as in use.
    EXPECT_EQ(PlayerManager::Instance->playersMoving, 0);
    EXPECT_FALSE(p.tileActionInUse);
}

TEST(PlayerMends, AClimbOfAHiddenBodyDoesNotWaitForItsAnimation) {
    Sandbox s;
    selectThree(s);
    // With the model's object inactive, the climb cannot depend on its animation reaching an end,
    // and it has to finish all the same.
    s.player(3).anim->gameObject().setActive(false);
    s.run({"tap-tile 5 1 6", "wait-still 15"});
    EXPECT_EQ(s.tileOf(3), Vec3(5, 1, 6));
}

TEST(PlayerMends, AWallThatAppearsDuringAClimbEndsTheRouteOnTheLadderTop) {
    Sandbox s;
    selectThree(s);
    s.run({"tap-tile 5 1 6"});
    Player& p = s.player(3);
    for (int i = 0; i < 1200 && p.playerState != PlayerStates::LadderUp1; ++i)
        s.runner().stepFrame();
    ASSERT_EQ(p.playerState, PlayerStates::LadderUp1);
    // The wall is added after the route was planned and the climb begun, so only the check made on
    // reaching the ladder top can find it. It stands between (4, 1, 6) and (5, 1, 6).
    addBlocker(s, {4.5f, 1.5f, 6}, {0.1f, 1, 1});
    s.run({"wait-still 15"});
    EXPECT_EQ(s.tileOf(3), Vec3(4, 1, 6));
    // The tile that was cut off must lose its reservation too, or it would stay closed to the
    // other characters.
    EXPECT_EQ(s.tileAt({5, 1, 6}).playerPathUsing, 0);
    EXPECT_EQ(s.tileAt({5, 1, 6}).playerUsing, 0);
}

TEST(PlayerMends, ARouteCutAtItsFirstArrivalSettlesOnTheNextFrame) {
    Sandbox s;
    selectThree(s);
    Player& p = s.player(3);
    p.PathRequest(&s.optionAt({4, 0, 0}));
    // The route to (4, 0, 0) counts the character's own tile at (2, 0, 0) as its first entry. The
    // first arrival therefore comes on the very next frame, where the wall at x 2.5 cuts the rest.
    ASSERT_EQ(p.thePath.size(), 3u);
    addBlocker(s, {2.5f, 0.5f, 0}, {0.1f, 1, 1});
    s.runner().stepFrame();
    EXPECT_TRUE(p.thePath.empty());
    // The cut empties the route, but the count of moving characters falls one frame later, when
    // the character settles.
    EXPECT_EQ(PlayerManager::Instance->playersMoving, 1);
    s.runner().stepFrame();
    EXPECT_EQ(PlayerManager::Instance->playersMoving, 0);
    EXPECT_EQ(s.tileOf(3), Vec3(2, 0, 0));
    EXPECT_EQ(s.tileAt({3, 0, 0}).playerPathUsing, 0);
}

TEST(PlayerMends, SittingDownGivesItsTileBackWhenAnUndoFreedItMeanwhile) {
    Sandbox s;
    Player& p = s.player(2);
    p.playerState = PlayerStates::Idle;
    p.moveComplete = false;
    p.startSequence(p.Sitting_Into());
    WaypointGlobals& tile = s.tileAt({1, 0, 0});
    // The sequence closes the tile as soon as it starts, before any frame has run, and then waits.
    EXPECT_FALSE(tile.walkable);
    tile.playerUsing = 0;  // an undo took the character elsewhere within the wait
    s.run({"wait 0.3"});
    EXPECT_TRUE(tile.walkable);
    p.moveComplete = true;
}

TEST(PlayerMends, WithNoStartTileOfItsOwnACharacterTakesTheFirstFreeSharedOne) {
    Sandbox s;
    // A playerSpecificTile of 0 reserves the tile for no one, and a playerUsing of 0 leaves it
    // empty, so all three starting tiles become free for anyone.
    for (int x = 0; x < 3; ++x) {
        WaypointGlobals& g = s.tileAt({static_cast<float>(x), 0, 0});
        g.playerSpecificTile = 0;
        g.playerUsing = 0;
    }
    PlayerManager::Instance->ResetSettings();
    for (int n = 1; n <= 3; ++n) {
        // The characters are placed in order, each marking its tile as used before the next one
        // looks. Character 1 gets x 0, character 2 gets x 1 and character 3 gets x 2.
        EXPECT_EQ(s.tileOf(n), Vec3(static_cast<float>(n - 1), 0, 0));
        EXPECT_EQ(s.tileAt(s.tileOf(n)).playerUsing, n);
    }
}

TEST(PlayerMends, StoppingTheLevelStopsTheCharactersSequences) {
    Sandbox s;
    selectThree(s);
    s.run({"tap-tile 5 1 6"});
    Player& p = s.player(3);
    for (int i = 0; i < 1200 && p.playerState != PlayerStates::LadderUp1; ++i)
        s.runner().stepFrame();
    // The level has to be stopped in the middle of a climb. Without a sequence in progress the
    // checks below would prove nothing.
    ASSERT_TRUE(p.tileActionInUse);
    PlayerManager::Instance->StopLevel();
    // Recorded after the stop. A sequence that was still running would carry the body up the
    // ladder and change its tile during the following 4 s.
    const Vec3 at = p.playerMovement->position();
    const Ref<Waypoint> tile = p.currentWaypoint;
    s.run({"wait 4"});
    EXPECT_EQ(p.playerMovement->position(), at);
    EXPECT_EQ(p.currentWaypoint, tile);
    EXPECT_EQ(p.master.get(), nullptr);
}

}  // namespace sl::test
