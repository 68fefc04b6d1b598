// Route checks at arrivals, re-planning and cutting, and the two distances of the walk.
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "platform/Layers.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
// The size is the full extent around the centre: a box at height 0.9 and 0.1 thick fills 0.85 to
// 0.95.
void addBlocker(Sandbox& s, const Vec3& at, const Vec3& size) {
    GameObject& o = s.world().createObject("TestBlocker");
    o.setLayer(s.world().layers().index("Blocker"));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
}

// Character 1 stands on `from` with the one-entry route [to], entered by `method`.
bool safe(Sandbox& s, const Vec3& from, const Vec3& to, PlayerStates method) {
    Player& p = s.player(1);
    // Only the tile reference changes and the body stays where it is, so a case can begin anywhere
    // on the board without a walk.
    p.currentWaypoint = &s.optionAt(from);
    Waypoint& next = s.optionAt(to);
    // The method stays in the tile after the call. This is harmless between cases because each one
    // sets its own before asking.
    next.moveMethod = method;
    p.thePath = {Ref<Waypoint>(&next)};
    const bool result = p.NextTileSafe();
    p.thePath.clear();
    return result;
}
}  // namespace

// Whether a step is blocked depends on its height and direction as well as on its two tiles. The
// ceiling at 0.9 stops the climb up from (4, 0, 5) but not the climb down to the same tile, and
// the wall on the ledge fills heights 1 to 2, where only a step at the upper level meets it.
TEST(NextTileSafe, RaysFollowTheStepHeight) {
    Sandbox s;
    // A ceiling over the foot of the one-level ladder and a wall beside the ledge.
    addBlocker(s, {4, 0.9f, 5}, {1, 0.1f, 1});
    addBlocker(s, {4.5f, 1.5f, 6}, {0.1f, 1, 1});
    struct Case {
        Vec3 from, to;
        PlayerStates method;
        bool safe;
    } cases[] = {
        {{2, 0, 3}, {3, 0, 3}, PlayerStates::Walking, false},  // the wall between them
        {{2, 0, 3}, {2, 0, 4}, PlayerStates::Walking, true},
        {{2, 0, 3}, {3, 0, 3}, PlayerStates::Teleport, true},    // a teleport ignores walls
        {{4, 0, 5}, {4, 1, 6}, PlayerStates::LadderUp1, false},  // ceiling above the start
        {{6, 0, 5}, {6, 2, 6}, PlayerStates::LadderUp2, true},
        {{4, 1, 6}, {5, 1, 6}, PlayerStates::Walking, false},  // the wall on the ledge
        {{4, 1, 6}, {4, 0, 5}, PlayerStates::LadderDown1, true},
    };
    s.runner().stepFrame();
    for (const Case& c : cases)
        EXPECT_EQ(safe(s, c.from, c.to, c.method), c.safe)
            << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << "," << c.to.y
            << "," << c.to.z;
}

TEST(CheckPathDistance, AMovedTileOfTheRouteFailsTheCheckBeyondAQuarter) {
    Sandbox s;
    Player& p = s.player(1);
    p.currentWaypoint = &s.optionAt({2, 0, 3});
    Waypoint& a = s.optionAt({2, 0, 4});
    Waypoint& b = s.optionAt({2, 0, 5});
    // Both planned offsets are one unit along z, which matches the tiles at z 3, 4 and 5, so the
    // untouched route passes.
    a.nextTilePosition = Vec3(0, 0, 1);
    b.nextTilePosition = Vec3(0, 0, 1);
    p.thePath = {Ref<Waypoint>(&a), Ref<Waypoint>(&b)};
    EXPECT_TRUE(p.CheckPathDistance());
    // The step is now (0.2, 0, 1) against the planned (0, 0, 1), which is 0.2 off and within the
    // quarter. The next position makes it 0.3 and fails.
    b.transform().setPosition({2.2f, 0, 5});
    EXPECT_TRUE(p.CheckPathDistance());
    b.transform().setPosition({2.3f, 0, 5});
    EXPECT_FALSE(p.CheckPathDistance());
    // The second tile goes back first, so that the first one alone causes the next failure. Its
    // shift is upward, which shows that height counts as well.
    b.transform().setPosition({2, 0, 5});
    a.transform().setPosition({2, 0.3f, 4});
    EXPECT_FALSE(p.CheckPathDistance());
    p.thePath.clear();
    EXPECT_TRUE(p.CheckPathDistance());
}

TEST(PathRequest, ReplanningStartsAtTheTileBeingWalkedToAndFreesTheDroppedOnes) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 6 0 3", "wait 0.8"});
    Player& p = s.player(3);
    // At least three entries are needed, so that tiles remain to be dropped behind the one being
    // walked to.
    ASSERT_GE(p.thePath.size(), 3u);
    // The front and the tiles behind it are copied now because the next PathRequest rewrites
    // thePath.
    Ref<Waypoint> walkingTo = p.thePath.front();
    std::vector<Ref<Waypoint>> dropped(p.thePath.begin() + 1, p.thePath.end());
    p.PathRequest(&s.optionAt({6, 0, 0}));
    ASSERT_FALSE(p.thePath.empty());
    EXPECT_EQ(p.thePath.front(), walkingTo);
    EXPECT_EQ(p.thePath.back().get(), &s.optionAt({6, 0, 0}));
    EXPECT_EQ(walkingTo->globals->playerPathUsing, 3);
    for (const auto& w : dropped) {
        // A tile of the old route may also be part of the new one, and then it rightly keeps its
        // reservation. Only tiles missing from the new route must be free.
        if (std::find(p.thePath.begin(), p.thePath.end(), w) == p.thePath.end()) {
            EXPECT_EQ(w->globals->playerPathUsing, 0);
        }
    }
    s.run({"wait-still 20"});
    EXPECT_EQ(s.tileOf(3), Vec3(6, 0, 0));
}

TEST(PathRequest, NoRouteWhileMovingFinishesTheStep) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 6 0 3", "wait 0.8"});
    Player& p = s.player(3);
    Ref<Waypoint> walkingTo = p.thePath.front();
    // There is no way to this tile. The old goal is given up as well, and only the step in
    // progress stays in the route, so the character does not stop between two tiles.
    p.PathRequest(&s.optionAt({2, 0, 8}));
    ASSERT_EQ(p.thePath.size(), 1u);
    EXPECT_EQ(p.thePath.front(), walkingTo);
    s.run({"wait-still 10"});
    EXPECT_EQ(p.currentWaypoint, walkingTo);
}

// An immediate stop empties the route only if no tile action is in progress. A climb or similar
// action keeps its entry even then, since it has to end on that tile.
TEST(StopCurrentMove, KeepsTheStepInHandUnlessImmediate) {
    Sandbox s;
    Player& p = s.player(1);
    const std::vector<Vec3> tiles = {{0, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    struct Case {
        bool immediate, tileAction;
        size_t kept;
    } cases[] = {{false, false, 1}, {false, true, 1}, {true, true, 1}, {true, false, 0}};
    for (const Case& c : cases) {
        p.thePath.clear();
        // The route and its reservations are written by hand for every case, because the stop
        // before it has shortened the one and released the other. With one entry kept, the first
        // tile stays reserved and the other two return to 0.
        for (const Vec3& t : tiles) {
            p.thePath.emplace_back(&s.optionAt(t));
            s.tileAt(t).playerPathUsing = 1;
        }
        p.tileActionInUse = c.tileAction;
        p.StopCurrentMove(c.immediate);
        EXPECT_EQ(p.thePath.size(), c.kept);
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_EQ(s.tileAt(tiles[i]).playerPathUsing, i < c.kept ? 1 : 0);
    }
    p.tileActionInUse = false;
    p.thePath.clear();
}

TEST(Walking, TheMasterSwitchesWithinHalfAUnitAndTheArrivalComesWithin0045) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 0"});
    Player& p = s.player(3);
    Waypoint* next = &s.optionAt({3, 0, 0});
    // A value of -1 means not seen yet. The checks for 0 or more after the loop fail if the switch
    // or the arrival never came.
    float lastBeforeSwitch = -1, atSwitch = -1, lastBeforeArrival = -1, atArrival = -1;
    for (int i = 0; i < 120 && atArrival < 0; ++i) {
        // The distance and both flags are read before the frame and compared after it, so the
        // frame in which a change happens yields the distance on either side of it.
        const float d = distance(p.playerMovement->position(), next->transform().position());
        const bool mastered = p.master.get() == next;
        const bool arrived = p.currentWaypoint.get() == next;
        s.runner().stepFrame();
        const float after = distance(p.playerMovement->position(), next->transform().position());
        if (!mastered && p.master.get() == next) {
            lastBeforeSwitch = d;
            atSwitch = after;
        }
        if (!arrived && p.currentWaypoint.get() == next) {
            lastBeforeArrival = d;
            atArrival = after;
        }
    }
    ASSERT_GE(atSwitch, 0);
    ASSERT_GE(atArrival, 0);
    EXPECT_LT(atSwitch, 0.5f);
    // The body covers 3.5 / 60, about 0.058, in a frame. The switch may follow one frame after the
    // half unit is passed, so the distance before it can be as low as 0.442.
    EXPECT_GE(lastBeforeSwitch, 0.5f - 3.5f / 60.0f);
    EXPECT_LT(atArrival, 0.045f);
    // The arrival has no such delay: one frame earlier the body was still at least 0.045 away.
    EXPECT_GE(lastBeforeArrival, 0.045f);
    // The master switch keeps the body where it is: no jump.
    EXPECT_NEAR(lastBeforeSwitch - atSwitch, 3.5f / 60.0f, 1e-3f);
}

}  // namespace sl::test
