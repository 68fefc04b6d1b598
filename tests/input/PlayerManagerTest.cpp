// The player manager's reset at scene start and its selection rules.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "characters/WalkTarget.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
using TapModes = PlayerManager::TapModes;

// Looked up at each call because every Sandbox brings its own manager; a reference kept from one
// pass of a loop must not be used in the next.
PlayerManager& pm() {
    return *PlayerManager::Instance;
}

size_t count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST(PlayerManagerReset, TapModeOpensAfterTheWaitOfTheStartingCheckpoint) {
    struct Case {
        int checkpoint;
        float before, after;
        TapModes mode;
    } cases[] = {{1, 0.45f, 0.55f, TapModes::normal},
                 {0, 4.9f, 5.1f, TapModes::normal},
                 {2, 0.45f, 0.55f, TapModes::door}};  // the door checkpoint is the last one
    for (const Case& c : cases) {
        Sandbox s;
        // Set before the reset, which picks the wait and the later tap mode from it.
        GameManager::Instance->CurrentCheckpoint = c.checkpoint;
        pm().ResetSettings();
        EXPECT_EQ(pm().tapMode, TapModes::justBreakables);
        // The reset counts all three characters as moving at once; the count is back at 0 only
        // when their entries have ended.
        EXPECT_EQ(pm().playersMoving, 3);
        s.runner().stepSeconds(c.before);
        EXPECT_EQ(pm().tapMode, TapModes::justBreakables) << c.checkpoint;
        // Steps only the difference, so the two checks bracket the change: 0.45 s and 0.55 s
        // around a wait of 0.5 s, 4.9 s and 5.1 s around one of 5 s.
        s.runner().stepSeconds(c.after - c.before);
        EXPECT_EQ(pm().tapMode, c.mode) << c.checkpoint;
        s.run({"wait-still 10"});
        EXPECT_EQ(pm().playersMoving, 0);
    }
}

TEST(PlayerManagerReset, TheStartTileWithEntryClipTwoNamesTheFirstSelected) {
    // Clips are listed by start tile, from character 1 to 3. With no 2 among them character 2 is
    // selected, and with several the last one wins: {2, 1, 2} selects 3.
    struct Case {
        int clips[3];
        int selected;
    } cases[] = {{{2, 1, 1}, 1}, {{1, 1, 1}, 2}, {{1, 1, 2}, 3}, {{2, 1, 2}, 3}};
    for (const Case& c : cases) {
        Sandbox s;
        for (int x = 0; x < 3; ++x)
            s.tileAt({static_cast<float>(x), 0, 0}).animClip = c.clips[x];
        // The clips must be on the tiles before this call, as the selection is made within it.
        pm().ResetSettings();
        EXPECT_EQ(pm().activePlayer, c.selected);
        s.run({"wait 0.5", "wait-still 10"});
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(s.player(n).playerState,
                      n == c.selected ? PlayerStates::Idle : PlayerStates::Sitting);
    }
}

TEST(PlayerManagerReset, PlayersTurnedOffInstantlyAreHiddenAndNobodyIsSelected) {
    Sandbox s;
    GameManager::Instance->TurnPlayersOffInstantly = true;
    pm().ResetSettings();
    // 0 stands for nobody; characters are numbered from 1.
    EXPECT_EQ(pm().activePlayer, 0);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(s.player(n).anim->gameObject().activeSelf());
}

TEST(PlayerManagerReset, TheResetStoresTheFirstRestorePointAndPutsCharactersOnTheirTiles) {
    Sandbox s;
    // Moves character 3 off its start tile first, so the reset really has someone to put back.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20"});
    Checkpoint& start = *CheckpointManager::Instance->CurrentCheckpoint();
    // Taken before the reset, since the test is about the one point it adds, whatever was stored
    // earlier.
    const size_t points = start.restorePoints.size();
    pm().ResetSettings();
    ASSERT_EQ(start.restorePoints.size(), points + 1);
    // The newest point is at the back. Its stores are in character order, so character n is at
    // index n - 1.
    const auto& stores = start.restorePoints.back().playerStores;
    ASSERT_EQ(stores.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(stores[static_cast<size_t>(n - 1)].currentWaypoint.get(),
                  &s.optionAt({static_cast<float>(n - 1), 0, 0}));
    s.run({"wait 0.6", "wait-still 10"});
    // Checks the link from both ends: the character's tile and the tile's record of who stands on
    // it have to agree.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(s.tileOf(n), Vec3(static_cast<float>(n - 1), 0, 0));
        EXPECT_EQ(s.tileAt(s.tileOf(n)).playerUsing, n);
    }
}

TEST(PlayerManagerSelection, SelectingTheSelectedCharacterChangesNothing) {
    Sandbox s;
    const size_t before = count(s.sounds(), "event:/SFX/InGame/Character Selected");
    // An unchanged canMoveTime shows that a repeated selection does not make the character wait
    // again.
    const float canMove = s.player(1).canMoveTime;
    pm().SwitchPlayer(1);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Character Selected"), before);
    EXPECT_EQ(s.player(1).canMoveTime, canMove);
}

TEST(PlayerManagerSelection, TheSelectionSoundIsSilentDuringTheFirstHalfSecond) {
    Sandbox s;
    // The automatic selection of the reset made no sound.
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Character Selected"), 0u);
    // The half second is over by now, so a switch of the same kind is heard.
    pm().SwitchPlayer(2);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Character Selected"), 1u);
}

TEST(PlayerManagerSelection, ARestingCharacterStandsUpAndMovesOnlyAfterAThirdOfASecond) {
    Sandbox s;
    const double now = s.world().time().time;
    pm().SwitchPlayer(2);
    // The delay counts from the moment of the switch, so a move asked for earlier than 0.35 s
    // later has to wait.
    EXPECT_NEAR(s.player(2).canMoveTime, now + 0.35, 1e-3);
    s.run({"wait 0.2"});
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Idle);
    EXPECT_EQ(s.player(1).playerState, PlayerStates::Sitting);
    EXPECT_TRUE(s.player(2).playerAppearance->selected);
    EXPECT_FALSE(s.player(1).playerAppearance->selected);
    // A route asked for at once waits until canMoveTime.
    pm().SwitchPlayer(3);
    // Asked for in the same frame as the switch. At 0.3 s the character is still on its tile, and
    // at 0.4 s, past the 0.35 s, it has set off.
    s.player(3).PathRequest(&s.optionAt({4, 0, 0}));
    s.run({"wait 0.3"});
    EXPECT_EQ(s.tileOf(3), Vec3(2, 0, 0));
    EXPECT_EQ(s.player(3).playerMovement->position(), Vec3(2, 0, 0));
    s.run({"wait 0.1"});
    EXPECT_NE(s.player(3).playerMovement->position(), Vec3(2, 0, 0));
}

TEST(PlayerManagerSelection, SelectingAWalkingCharacterStopsItAfterItsStep) {
    Sandbox s;
    // Character 1 is selected while 3 is under way; otherwise selecting 3 again would be no change
    // and would not stop it.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 6 0 4", "wait 0.6", "tap-character 1",
           "wait 0.2"});
    Player& p = s.player(3);
    // At least two steps must be left, or cutting the route to one would prove nothing.
    ASSERT_GT(p.thePath.size(), 1u);
    pm().SwitchPlayer(3);
    EXPECT_EQ(p.thePath.size(), 1u);
    // Kept before the walk goes on, as the path is used up on arrival. It is the tile of the step
    // in progress, where the character has to end.
    const Ref<Waypoint> last = p.thePath.front();
    s.run({"wait-still 10"});
    EXPECT_EQ(p.currentWaypoint, last);
}

TEST(PlayerManagerSelection, ACharacterDeselectedBeforeItsMoveStartsDropsItsRoute) {
    // The three commands follow each other without a wait, well inside the 0.35 s before character
    // 3 may move.
    Sandbox s;
    // 3 is sent along the start row and 2 selected before 3's move may start.
    s.run({"tap-character 3", "tap-tile 6 0 0", "tap-character 2"});
    EXPECT_TRUE(s.player(3).thePath.empty());
    // Dropping the route also hides the marker at its goal.
    EXPECT_TRUE(s.player(3).walkTarget->animator->getBool("Hide"));
    // Every tile is searched, as one reservation left behind would block the others' routes.
    for (WaypointGlobals* g : s.world().findObjectsOfType<WaypointGlobals>())
        EXPECT_NE(g->playerPathUsing, 3) << g->gameObject().name();
    // 2 climbs over 3 and walks the tiles 3 had reserved.
    s.run({"wait 0.5", "tap-tile 4 0 0"});
    EXPECT_FALSE(s.player(2).thePath.empty()) << s.log();
    s.run({"wait-still 20"});
    EXPECT_EQ(s.tileOf(2), Vec3(4, 0, 0));
    // Selected again, 3 stays where it sat.
    s.run({"tap-character 3", "wait 1", "wait-still 20"});
    EXPECT_EQ(s.tileOf(3), Vec3(2, 0, 0));
}

TEST(PlayerManagerSelection, ACharacterGoneWhileItsStepsWaitIsNeverResumed) {
    Sandbox s;
    pm().SwitchPlayer(2);  // the manager waits to stand character 2 up
    Player& three = s.player(3);
    // Removes character 2 while the manager's delayed steps for it are pending. They have to
    // notice that it is gone, and must not act on another character instead.
    s.world().destroy(s.player(2).gameObject());
    s.run({"wait 0.5"});
    // The list is indexed by character number, so entry 2 is the destroyed one, and its reference
    // now reads as empty.
    EXPECT_FALSE(pm().player[2]);
    EXPECT_EQ(three.playerState, PlayerStates::Sitting);
}

TEST(PlayerManagerSelection, InDoorModeEverySwitchLeavesAllHighlighted) {
    Sandbox s;
    // Outside door mode a switch leaves just the chosen character highlighted; here the two not
    // chosen must stay lit as well.
    pm().SwitchTapMode(TapModes::door);
    pm().SwitchPlayer(2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(s.player(n).playerAppearance->selected);
}

TEST(PlayerManagerSelection, WhilePausedTapsAreIgnored) {
    Sandbox s;
    GameManager::Instance->setPause(true);
    // Character 1 is selected from the start, so a tap that got through would show as 2. The same
    // tap after the pause does select 2, which proves that it hits its target.
    s.run({"tap-character 2"});
    EXPECT_EQ(pm().activePlayer, 1);
    GameManager::Instance->setPause(false);
    s.run({"tap-character 2"});
    EXPECT_EQ(pm().activePlayer, 2);
}

}  // namespace sl::test
