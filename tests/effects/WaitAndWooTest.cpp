// The first level's cheer: spoken once, by the character on the weighted platform, the first
// time the platform heads for its lowered position, and only in the level's first stages.
#include <gtest/gtest.h>

#include "board/WaypointGlobals.h"
#include "effects/WaitAndWoo.h"
#include "flow/GameManager.h"
#include "mechanisms/Moveable.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"
#include "ui/UIMessage.h"

namespace sl::test {

namespace {
// Wires a platform, the tile on it and the cheer together. The checkpoint is set before the first
// step because the cheer decides in that step whether to stay enabled.
struct Cheer {
    TestWorld tw;
    GameManager* gm = nullptr;
    Moveable* platform = nullptr;
    WaypointGlobals* tile = nullptr;
    UIMessage* message = nullptr;
    WaitAndWoo* woo = nullptr;

    explicit Cheer(int checkpoint) {
        gm = &tw->createObject("GameManager").addComponent<GameManager>();
        gm->CurrentCheckpoint = checkpoint;
        GameObject& lift = tw->createObject("Lift");
        platform = &lift.addComponent<Moveable>();
        tile = &tw->createObject("LiftTile").addComponent<WaypointGlobals>();
        // The tile is the cheer's only link to both sides: it leads to the platform to watch and
        // holds the number of the character who will speak.
        tile->myMoveable = platform;
        tile->playerUsing = 3;
        GameObject& o = tw->createObject("Woo");
        message = &o.addComponent<UIMessage>();
        woo = &o.addComponent<WaitAndWoo>();
        woo->weightedPlatform = tile;
        tw.step();
    }
};
}  // namespace

TEST(WaitAndWoo, TheCharacterOnThePlatformCheersOnceWhenItHeadsForItsLowPosition) {
    Cheer c(0);
    // Position 1 is a target as well but not the lowered one, so it must not set off the cheer;
    // position 2 does.
    c.platform->currentTargetMoveablePosition = 1;
    c.tw.step();
    EXPECT_FALSE(c.message->addedToMessageList);
    c.platform->currentTargetMoveablePosition = 2;
    c.tw.step();
    EXPECT_TRUE(c.message->addedToMessageList);
    EXPECT_EQ(c.message->player, 3);
    // After cheering the component turns itself off, which is what keeps a later descent from
    // cheering again.
    EXPECT_FALSE(c.woo->enabled());
}

TEST(WaitAndWoo, OnlyALevelPlayedFromItsBeginningCheersAndNotPastItsSecondCheckpoint) {
    {
        // Starting at checkpoint 1 is enough to disable it, before the platform has any target to
        // head for.
        Cheer resumed(1);
        EXPECT_FALSE(resumed.woo->enabled());
    }
    Cheer late(0);
    // Starts at 0 and so stays enabled at first. Checkpoint 2 and target 2 then arrive in the same
    // frame, and the checkpoint has to win.
    late.gm->CurrentCheckpoint = 2;
    late.platform->currentTargetMoveablePosition = 2;
    late.tw.step();
    EXPECT_FALSE(late.message->addedToMessageList);
    EXPECT_FALSE(late.woo->enabled());
}

}  // namespace sl::test
