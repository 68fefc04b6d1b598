// Every kind of step in the sandbox, reached by taps only.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "mechanisms/CollapseBridge.h"
#include "platform/World.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
// Character 3 leaves the corridor so that the others can move.
void clearCorridor(Sandbox& s) {
    // Character 3 stays selected when this returns, so the ladder, portal, lever and bridge tests
    // tap their goal at once, while tests that move another character must select it first.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 3", "wait-still 20"});
}

// Searches the sounds started since the sandbox was built, those of clearCorridor included, so a
// match says that the sound played but not when.
bool played(const Sandbox& s, const std::string& path) {
    const auto v = s.sounds();
    return std::find(v.begin(), v.end(), path) != v.end();
}

// The kinds of step the character is seen in while it runs its route.
std::vector<PlayerStates> watchSteps(Sandbox& s, int n, float seconds) {
    std::vector<PlayerStates> seen;
    // The runner steps at 1/60 s, so 6 seconds are 360 frames. The whole time is run even if the
    // route ends early; callers add a wait-still for whatever is left of it.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        s.runner().stepFrame();
        const PlayerStates st = s.player(n).playerState;
        // Only changes are kept: Idle, Idle, HopUp, HopUp, Idle is stored as Idle, HopUp, Idle. A
        // state entered and left within one frame is not seen.
        if (seen.empty() || seen.back() != st) seen.push_back(st);
    }
    return seen;
}

bool contains(const std::vector<PlayerStates>& v, PlayerStates st) {
    return std::find(v.begin(), v.end(), st) != v.end();
}
}  // namespace

TEST(SandboxMoves, HopUpOntoACharacterAndHopDownBeyond) {
    Sandbox s;
    clearCorridor(s);
    // Character 2 sits on (1, 0, 0), between the start and the goal, so the straight way leads
    // over it.
    s.run({"tap-character 1", "wait 0.5", "tap-tile 2 0 0"});
    const auto seen = watchSteps(s, 1, 6);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::HopUp));
    EXPECT_TRUE(contains(seen, PlayerStates::HopDown));
    EXPECT_EQ(s.tileOf(1), Vec3(2, 0, 0));
    EXPECT_EQ(s.tileOf(2), Vec3(1, 0, 0));
    // Once down, nothing may still tie character 1 to the one it climbed, and each tile must name
    // who stands on it: 0 means nobody.
    EXPECT_FALSE(s.player(1).boostedMode);
    EXPECT_TRUE(s.player(1).myBooster.empty());
    EXPECT_EQ(s.player(1).playerState, PlayerStates::Idle);
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
    EXPECT_EQ(s.tileAt({1, 0, 0}).playerUsing, 2);
    EXPECT_EQ(s.tileAt({2, 0, 0}).playerUsing, 1);
    EXPECT_EQ(s.tileAt({0, 0, 0}).playerUsing, 0);
}

TEST(SandboxMoves, JumpToNextAcrossTwoCharacters) {
    Sandbox s;
    // The corridor is left full on purpose: the characters start at x = 0, 1 and 2, so reaching x
    // = 3 means crossing both others. Character 1 is already selected after settling.
    s.run({"tap-tile 3 0 0"});
    const auto seen = watchSteps(s, 1, 8);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::HopUp));
    EXPECT_TRUE(contains(seen, PlayerStates::JumpToNext));
    EXPECT_TRUE(contains(seen, PlayerStates::HopDown));
    EXPECT_EQ(s.tileOf(1), Vec3(3, 0, 0));
    EXPECT_EQ(s.tileOf(2), Vec3(1, 0, 0));
    EXPECT_EQ(s.tileOf(3), Vec3(2, 0, 0));
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
    EXPECT_EQ(s.player(3).playerState, PlayerStates::Sitting);
    EXPECT_TRUE(s.player(1).myBooster.empty());
    EXPECT_EQ(s.tileAt({3, 0, 0}).playerUsing, 1);
}

TEST(SandboxMoves, BoostUpAWallFromACharacterAndBoostDownOntoIt) {
    Sandbox s;
    clearCorridor(s);
    s.run({"tap-character 2", "wait 0.5", "tap-tile 1 0 5", "wait-still 20"});
    // Character 2 is the step up to the wall tile, one higher and one further in z, so nothing
    // below makes sense unless it stands here.
    ASSERT_EQ(s.tileOf(2), Vec3(1, 0, 5));
    s.run({"tap-character 1", "wait 0.5", "tap-tile 1 1 6"});
    auto seen = watchSteps(s, 1, 12);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::HopUp));
    EXPECT_TRUE(contains(seen, PlayerStates::BoostUp));
    EXPECT_EQ(s.tileOf(1), Vec3(1, 1, 6));
    EXPECT_FALSE(s.player(1).boostedMode);
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
    EXPECT_EQ(s.tileAt({1, 1, 6}).playerUsing, 1);

    // Character 1 is still selected. Its way back leads over character 2 at (1, 0, 5), hence a
    // BoostDown onto it and then a HopDown to the floor. The list is filled anew, so steps of the
    // climb cannot satisfy these checks.
    s.run({"tap-tile 1 0 3"});
    seen = watchSteps(s, 1, 12);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::BoostDown));
    EXPECT_TRUE(contains(seen, PlayerStates::HopDown));
    EXPECT_EQ(s.tileOf(1), Vec3(1, 0, 3));
    EXPECT_EQ(s.tileOf(2), Vec3(1, 0, 5));
    EXPECT_EQ(s.tileAt({1, 1, 6}).playerUsing, 0);
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
}

TEST(SandboxMoves, BothLaddersUpAndDown) {
    Sandbox s;
    clearCorridor(s);
    // The up and down states differ by ladder: the first ladder gives LadderUp1 and LadderDown1,
    // the second LadderUp2 and LadderDown2.
    s.run({"tap-tile 5 1 6"});
    auto seen = watchSteps(s, 3, 10);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::LadderUp1));
    EXPECT_EQ(s.tileOf(3), Vec3(5, 1, 6));
    s.run({"tap-tile 4 0 4"});
    seen = watchSteps(s, 3, 10);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::LadderDown1));
    EXPECT_EQ(s.tileOf(3), Vec3(4, 0, 4));
    // The ladder's middle means its other end.
    s.run({"tap-object Ladder2Middle"});
    seen = watchSteps(s, 3, 10);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::LadderUp2));
    EXPECT_EQ(s.tileOf(3), Vec3(6, 2, 6));
    // The same object is tapped as before, but now from the top at (6, 2, 6), so the goal becomes
    // the foot at (6, 0, 5).
    s.run({"tap-object Ladder2Middle"});
    seen = watchSteps(s, 3, 10);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::LadderDown2));
    EXPECT_EQ(s.tileOf(3), Vec3(6, 0, 5));
    EXPECT_EQ(s.tileAt({6, 2, 6}).playerUsing, 0);
    EXPECT_EQ(s.tileAt({6, 0, 5}).playerUsing, 3);
}

TEST(SandboxMoves, ThePortalTakesTheCharacterToTheFarDoor) {
    Sandbox s;
    clearCorridor(s);
    s.run({"tap-object Portal1"});
    // The route enters the far portal by teleport; the step itself takes no time.
    const auto& route = s.player(3).thePath;
    // Must stop the test here, since the index below is unsigned: a route of one entry would give
    // 1 - 2 and wrap round to a huge number.
    ASSERT_GE(route.size(), 3u);
    // Refers to the waypoint itself and not to its slot in the route, so it can still be compared
    // after the route has changed.
    const Waypoint& exit = *route[route.size() - 2];
    EXPECT_EQ(exit.transform().position(), Vec3(11, 0, 4));
    EXPECT_EQ(exit.moveMethod, PlayerStates::Teleport);
    bool throughExit = false;
    // Watched frame by frame, up to 10 seconds, because the character ends one tile further on and
    // its final position would not show that it came through the door.
    for (int i = 0; i < 600 && !throughExit; ++i) {
        s.runner().stepFrame();
        throughExit = s.player(3).currentWaypoint.get() == &exit;
    }
    EXPECT_TRUE(throughExit);
    s.run({"wait-still 10"});
    EXPECT_EQ(s.tileOf(3), Vec3(11, 0, 3));
    EXPECT_EQ(s.tileAt({11, 0, 4}).playerUsing, 0);
    EXPECT_EQ(s.tileAt({3, 0, 6}).playerUsing, 0);
    EXPECT_EQ(s.tileAt({11, 0, 3}).playerUsing, 3);
}

TEST(SandboxMoves, ClimbingOntoTheLeverPullsIt) {
    Sandbox s;
    clearCorridor(s);
    Waypoint& lever = s.optionAt({7, 0, 2});
    // Checked beforehand so that the lever being activated later can only come from what happens
    // after the tap.
    ASSERT_FALSE(lever.activated);
    s.run({"tap-tile 7 0 2"});
    const auto seen = watchSteps(s, 3, 8);
    s.run({"wait-still 10"});
    EXPECT_TRUE(contains(seen, PlayerStates::HopUp));
    EXPECT_TRUE(lever.activated);
    EXPECT_EQ(s.tileOf(3), Vec3(7, 0, 2));
    EXPECT_EQ(s.tileAt({7, 0, 2}).playerUsing, 3);
    EXPECT_FALSE(s.player(3).boostedMode);
    EXPECT_EQ(s.player(3).playerState, PlayerStates::Idle);
    EXPECT_TRUE(played(s, "event:/SFX/InGame/Lever"));
}

TEST(SandboxMoves, TheCollapseBridgeFallsBehindTheCharacter) {
    Sandbox s;
    clearCorridor(s);
    s.run({"tap-tile 8 0 4", "wait-still 20"});
    EXPECT_EQ(s.tileOf(3), Vec3(8, 0, 4));
    WaypointGlobals& bridgeTile = s.tileAt({7, 0, 4});
    // The tile behind the character is closed to the search and held by nobody, which is what
    // makes the tap back to (6, 0, 4) fail.
    EXPECT_FALSE(bridgeTile.walkable);
    EXPECT_EQ(bridgeTile.playerUsing, 0);
    EXPECT_TRUE(bridgeTile.waypointOptions[0]->activated);
    CollapseBridge* bridge = s.world().findObjectOfType<CollapseBridge>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->stopTarget.get(), bridge->waypointEnd.get());
    // No way back over it.
    s.run({"tap-tile 6 0 4", "wait-still 5"});
    // Standing still alone could mean a walk that has not begun; the fail sound shows that the tap
    // was answered and refused.
    EXPECT_EQ(s.tileOf(3), Vec3(8, 0, 4));
    EXPECT_TRUE(played(s, "event:/SFX/InGame/Path Fail"));
}

TEST(SandboxMoves, AnUnreachableTileIsRefused) {
    Sandbox s;
    clearCorridor(s);
    s.run({"tap-character 1", "wait 0.5", "tap-tile 2 0 8", "wait-still 5"});
    EXPECT_TRUE(played(s, "event:/SFX/InGame/Path Fail"));
    EXPECT_EQ(s.tileOf(1), Vec3(0, 0, 0));
    // A refused tap must leave nothing behind: no route, and no reservation on the tapped tile
    // that would name character 1.
    EXPECT_TRUE(s.player(1).thePath.empty());
    EXPECT_EQ(s.tileAt({2, 0, 8}).playerPathUsing, 0);
}

TEST(SandboxMoves, ACharacterLeftOnAnotherWalksOnToTheNearestFreeTile) {
    Sandbox s;
    clearCorridor(s);
    s.run({"tap-character 1", "wait 0.5", "tap-tile 2 0 0", "wait 0.3"});
    // Re-planned towards a tile it cannot reach: it finishes the climb and stops on top.
    s.run({"tap-tile 2 0 8"});
    // One entry remains, the step onto character 2 that is already under way; the rest of the old
    // route is dropped.
    EXPECT_EQ(s.player(1).thePath.size(), 1u);
    s.run({"wait-still 10"});
    const Vec3 end = s.tileOf(1);
    // Both tiles lie one step from character 2 at (1, 0, 0) and both are free, so either is
    // accepted. Only x can tell them apart, so only x is printed.
    EXPECT_TRUE(end == Vec3(0, 0, 0) || end == Vec3(2, 0, 0)) << end.x;
    EXPECT_EQ(s.tileAt(end).playerUsing, 1);
    EXPECT_EQ(s.tileOf(2), Vec3(1, 0, 0));
    EXPECT_EQ(s.tileAt({1, 0, 0}).playerUsing, 2);
    EXPECT_EQ(s.player(2).playerState, PlayerStates::Sitting);
    EXPECT_FALSE(s.player(1).boostedMode);
}

// Sent back down while it climbs up from character 2, character 1 comes down onto it again; the
// climb frees character 2's tile on the way, so character 2 may be selected and sent off before
// character 1 lands. It must walk on and stop as itself, wherever it is when the climb's events
// fall: still walking (a far tile) or already there (the next one).
TEST(SandboxMoves, ACharacterSentOffAsAnotherClimbsDownOntoItWalksOnAsItself) {
    for (const Vec3 target : {Vec3(2, 0, 2), Vec3(2, 0, 5)}) {
        // Both targets have x = 2, so z is enough to name the failing one. Each gets a fresh
        // sandbox.
        SCOPED_TRACE(target.z);
        Sandbox s;
        clearCorridor(s);
        s.run({"tap-character 2", "wait 0.5", "tap-tile 1 0 5", "wait-still 20"});
        ASSERT_EQ(s.tileOf(2), Vec3(1, 0, 5));
        const auto character = [&](int n) {
            s.run({"state"});
            // The probe lists the characters from 1, so character n is at index n - 1.
            return s.lastEvent("state")["characters"][static_cast<size_t>(n - 1)];
        };
        const auto stepUntil = [&](const char* state) {
            for (int i = 0; i < 600 && character(1)["state"] != state; ++i)
                s.runner().stepFrame();
            // The loop also ends after 600 frames without a match, so the state is read once more
            // to tell success from running out.
            return character(1)["state"] == state;
        };
        s.run({"tap-character 1", "wait 0.5", "tap-tile 1 1 6"});
        ASSERT_TRUE(stepUntil("BoostUp"));
        s.run({"tap-tile 1 0 3"});
        ASSERT_TRUE(stepUntil("BoostDown"));
        s.run({"tap-character 2", "wait 0.4",
               "tap-tile " + std::to_string(static_cast<int>(target.x)) + " 0 " +
                   std::to_string(static_cast<int>(target.z)),
               "state"});
        // If the selection had not changed, the tile tap would have sent character 1 instead and
        // the checks below would follow the wrong walk.
        ASSERT_EQ(s.lastEvent("state")["selected"], 2);
        auto last = character(2);
        int walked = 0;
        for (int i = 0; i < 300; ++i) {
            s.runner().stepFrame();
            const auto now = character(2);
            // The sitting states are wrong only while the character moves, so frames in which its
            // position stays the same are not judged.
            if (now["position"] != last["position"]) {
                ++walked;
                EXPECT_NE(now["state"], "Sitting") << "frame " << i;
                EXPECT_NE(now["state"], "Sitting_Boosting") << "frame " << i;
            }
            last = now;
        }
        s.run({"wait-still 10", "state"});
        // Without at least one frame of movement the checks in the loop would have passed without
        // testing anything.
        EXPECT_GT(walked, 0);
        const auto end = s.lastEvent("state")["characters"][1];
        EXPECT_EQ(end["tilePosition"],
                  nlohmann::ordered_json::array({target.x, target.y, target.z}));
        EXPECT_EQ(end["state"], "Idle");
        // Character 1 must also finish its own way down, although the character it lands on was
        // sent off meanwhile.
        EXPECT_EQ(s.lastEvent("state")["characters"][0]["tilePosition"],
                  nlohmann::ordered_json::array({1, 0, 3}));
    }
}

}  // namespace sl::test
