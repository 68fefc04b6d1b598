// How a press becomes one action: hold time, vertical movement, the widened character search,
// refusals, and the redirects of portals, ladder middles and shared door buttons.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "app/TapTargets.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "camera/CameraMaster.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
// Dereferences Instance without a null check, so call it only once the test has built its Sandbox.
PlayerManager& pm() {
    return *PlayerManager::Instance;
}

// A failed lookup is recorded with EXPECT_TRUE, because the ASSERT macros can return only from a
// void function. The test then runs on with whatever `at` holds.
Vec2 tilePoint(Sandbox& s, const Vec3& tile) {
    Vec2 at;
    std::string why;
    EXPECT_TRUE(tileScreenPoint(s.world(), tile, at, why)) << why;
    return at;
}

// Press at `at`, hold for `seconds`, release `rise` pixels higher.
void pressHoldRelease(Sandbox& s, Vec2 at, PointerKind kind, float seconds, float rise) {
    // The press gets a frame of its own before the hold starts, so the button is down for
    // `seconds` plus one frame. The last stepFrame lets the release be handled before the caller
    // checks anything.
    s.runner().press(at, kind);
    s.runner().stepFrame();
    s.runner().stepSeconds(seconds);
    s.runner().release(at + Vec2(0, rise));
    s.runner().stepFrame();
}

// std::count returns a signed number; the cast lets callers compare it with unsigned values.
size_t count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), x));
}

// Character 3, selected and free to move from the corridor's open end.
void selectThree(Sandbox& s) {
    s.run({"tap-character 3", "wait 0.5"});
}
}  // namespace

TEST(TapPipeline, APressHeldAQuarterSecondNeverSendsACharacter) {
    // 0.2 and 0.26 close in on the quarter-second limit from both sides, leaving room for the
    // extra frame that pressHoldRelease adds.
    struct Case {
        float hold;
        bool sent;
    } cases[] = {{0.1f, true}, {0.2f, true}, {0.26f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        // A new Sandbox for each case, since a route left by one case would make `thePath`
        // non-empty in the next.
        Sandbox s;
        selectThree(s);
        pressHoldRelease(s, tilePoint(s, {4, 0, 3}), PointerKind::Mouse, c.hold, 0);
        EXPECT_EQ(!s.player(3).thePath.empty(), c.sent) << c.hold;
    }
}

TEST(TapPipeline, AHeldPressStillSelectsACharacter) {
    Sandbox s;
    Vec2 at;
    std::string why;
    ASSERT_TRUE(characterScreenPoint(s.world(), 2, at, why)) << why;
    // 0.6 seconds is well past the limit that stops a walk, so the selection here shows that the
    // hold time does not count for characters.
    pressHoldRelease(s, at, PointerKind::Mouse, 0.6f, 0);
    EXPECT_EQ(pm().activePlayer, 2);
}

TEST(TapPipeline, VerticalMovementLimitIsScaledPerInputKind) {
    // 0.12 scaled units: 24 pixels with the mouse, 108 with a finger.
    struct Case {
        // The limit of 0.12 makes a mouse pixel worth 0.12 / 24 = 1/200 and a finger pixel 0.12 /
        // 108 = 1/900. Each kind is tried one pixel below and one above its limit.
        PointerKind kind;
        float rise;
        bool sent;
    } cases[] = {{PointerKind::Mouse, 23, true},
                 {PointerKind::Mouse, 25, false},
                 {PointerKind::Touch, 107, true},
                 {PointerKind::Touch, 109, false}};
    for (const Case& c : cases) {
        Sandbox s;
        selectThree(s);
        // The short hold of 0.05 seconds keeps the time limit out of play, so only the rise
        // decides.
        pressHoldRelease(s, tilePoint(s, {4, 0, 3}), c.kind, 0.05f, c.rise);
        EXPECT_EQ(!s.player(3).thePath.empty(), c.sent)
            << (c.kind == PointerKind::Mouse ? "mouse " : "touch ") << c.rise;
    }
}

TEST(TapPipeline, APressOnEmptySkyNearACharacterSelectsIt) {
    Sandbox s;
    s.run({"tap-character 2", "wait 0.5"});
    Camera& cam = *Camera::main(s.world());
    // Beside character 1 on the screen, one widening step away, where the ray meets nothing.
    const Vec3 body =
        cam.worldToScreenPoint(s.player(1).transform().position() + Vec3(0, 0.45f, 0));
    // Read from the manager, so the probe points move with the setting.
    const Vec2 step = pm().tapAdjustments;
    std::optional<Vec2> at;
    // Tries five of the eight neighbouring points and keeps the first whose ray meets neither a
    // waypoint nor a player. A point that hits something would test the direct hit instead of the
    // widened search.
    for (const Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(-1, -1), Vec2(1, -1)}) {
        const Vec2 p = Vec2(body.x, body.y) + d * step;
        const Ray ray = cam.screenPointToRay(p);
        RaycastHit hit;
        if (!s.world().system<PhysicsWorld>().raycast(ray.origin, ray.direction, hit, 300,
                                                      pm().waypointMask | pm().playerMask)) {
            at = p;
            break;
        }
    }
    ASSERT_TRUE(at) << "empty sky beside character 1";
    s.runner().tap(*at, PointerKind::Mouse);
    EXPECT_EQ(pm().activePlayer, 1);
}

TEST(TapPipeline, APressOnATileNextToACharacterTargetsTheTile) {
    Sandbox s;
    s.run({"tap-character 2", "wait 0.5"});
    // The counterpart of the test above: a direct hit on a tile wins, even with a character close
    // by. Character 2 must stay active and get the route.
    s.runner().tap(tilePoint(s, {3, 0, 0}), PointerKind::Mouse);
    EXPECT_EQ(pm().activePlayer, 2);
    ASSERT_FALSE(s.player(2).thePath.empty());
    EXPECT_EQ(s.player(2).TargetWaypoint(), &s.optionAt({3, 0, 0}));
}

TEST(TapPipeline, ACharacterOnATileReservedByAnotherRouteRefusesInsteadOfBeingSelected) {
    Sandbox s;
    // Character 1's route over character 2 reserves character 2's tile.
    s.run({"tap-tile 3 0 0"});
    // Makes sure the route really holds the tile; without that, the tap below would be an ordinary
    // selection.
    ASSERT_EQ(s.tileAt({1, 0, 0}).playerPathUsing, 1);
    // The sound list keeps earlier entries, so the test compares with a count taken just before
    // the tap.
    const size_t fails = count(s.sounds(), "event:/SFX/InGame/Path Fail");
    s.run({"tap-character 2"});
    EXPECT_EQ(pm().activePlayer, 1);
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Path Fail"), fails + 1);
}

TEST(TapPipeline, ATapOnTheOwnTileOfAStandingCharacterDoesNothing) {
    Sandbox s;
    selectThree(s);
    // Character 3 already stands on this tile. Checking the sound as well tells a silent no-op
    // from a refusal, which also leaves the path empty.
    s.run({"tap-tile 2 0 0"});
    EXPECT_TRUE(s.player(3).thePath.empty());
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Path Fail"), 0u);
}

TEST(TapPipeline, APortalTapMeansTheDoorAtTheFarEnd) {
    Sandbox s;
    selectThree(s);
    // From afar: the farther door.
    s.run({"tap-object Portal2"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({11, 0, 3}));
    s.run({"wait-still 20"});
    // The next tap's meaning depends on standing at this door, so the test stops here if the walk
    // did not end on it.
    ASSERT_EQ(s.tileOf(3), Vec3(11, 0, 3));
    // Standing at one door: the other one, whichever portal is tapped.
    s.run({"tap-object Portal2"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({3, 0, 5}));
    s.run({"wait-still 20"});
    ASSERT_EQ(s.tileOf(3), Vec3(3, 0, 5));
    s.run({"tap-object Portal2"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({11, 0, 3}));
}

TEST(TapPipeline, ALadderMiddleMeansTheOtherEnd) {
    Sandbox s;
    selectThree(s);
    s.run({"tap-object Ladder2Middle"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({6, 2, 6}));
    // The same object is tapped from the upper end now, so the target flips from height 2 to
    // height 0.
    s.run({"wait-still 20", "tap-object Ladder2Middle"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({6, 0, 5}));
}

TEST(TapPipeline, ASharedDoorButtonMeansTheNearestFreeDoorTile) {
    Sandbox s;
    selectThree(s);
    s.run({"tap-tile -2 0 5"});
    EXPECT_EQ(s.player(3).TargetWaypoint(), &s.optionAt({-2, 0, 3}));
    // Already heading to a door button: a second door tap changes nothing.
    const std::vector<Ref<Waypoint>> route = s.player(3).thePath;
    // `route` is a copy, so the comparison below would notice a route that was rebuilt or cleared.
    s.run({"tap-tile -2 0 4"});
    EXPECT_EQ(s.player(3).thePath, route);
    s.run({"wait-still 20"});
    EXPECT_EQ(s.tileOf(3), Vec3(-2, 0, 3));
    // Standing on one with nothing to walk: door taps are ignored too.
    s.run({"tap-tile -2 0 5"});
    EXPECT_TRUE(s.player(3).thePath.empty());
}

TEST(TapPipeline, ADragSidewaysYawsTheCameraAndItEasesBack) {
    Sandbox s;
    Transform& pivot = *CameraMaster::Instance->camCenter;
    const Vec2 at = tilePoint(s, {4, 0, 3});
    s.runner().press(at, PointerKind::Mouse);
    s.runner().stepFrame();
    // (dx / 200) * 0.6 = 1: the full 15 degrees.
    for (int i = 0; i < 60; ++i) {
        // The pointer stays at the same offset for 60 frames, giving the yaw time to settle near
        // its limit; 334 / 200 * 0.6 is 1.002.
        s.runner().move(at + Vec2(334, 0));
        s.runner().stepFrame();
    }
    const float yaw = pivot.localEulerAngles().y;
    EXPECT_NEAR(yaw, 15.0f, 0.5f);
    s.runner().release();
    s.runner().stepFrame();
    EXPECT_TRUE(s.player(1).thePath.empty());
    // The release eases the pivot back over |dx * 0.25| + 0.6 seconds.
    s.runner().stepSeconds(0.9);
    const float mid = pivot.localEulerAngles().y;
    EXPECT_GT(mid, 0.05f);
    EXPECT_LT(mid, 15.0f);
    s.runner().stepSeconds(0.2);
    const float end = pivot.localEulerAngles().y;
    // An angle slightly below zero can read as nearly 360, so the distance to the closer end of
    // the circle is measured: 359.995 counts as 0.005.
    EXPECT_LT(std::min(end, 360.0f - end), 0.01f);
}

}  // namespace sl::test

namespace sl::test {

TEST(TapPipeline, ATileOnAnotherCharactersRouteIsNotATarget) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 6 0 4", "wait 0.3", "tap-character 2",
           "wait 0.5"});
    // Character 3 must still hold this tile after the waits, or the tap below would be an ordinary
    // walk for character 2.
    ASSERT_EQ(s.tileAt({6, 0, 2}).playerPathUsing, 3);
    s.run({"tap-tile 6 0 2"});
    EXPECT_TRUE(s.player(2).thePath.empty());
    // An empty path alone would also fit a tap that hit nothing; the log text proves that the tile
    // was refused because of the other route.
    EXPECT_NE(s.log().find("Someone is using this in a path"), std::string::npos);
}

}  // namespace sl::test
