// What the model's animation events do, and the second footstep player.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Footsteps.h"
#include "characters/Player.h"
#include "characters/PlayerAnimationEvents.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/Sandbox.h"

namespace sl::test {

namespace {
// The component is looked up on the object that carries the animator, not on the player's own
// object. The result is dereferenced unchecked, so the model must have the component.
PlayerAnimationEvents& events(Sandbox& s, int n) {
    return *s.player(n).anim->gameObject().getComponent<PlayerAnimationEvents>();
}
// The sound list also holds what the sandbox has already played, so the tests compare a count
// taken before a call with one taken after it.
size_t count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), x));
}
}  // namespace

// The surface is written to the globals of the tile that is the character's master. Each call must
// add exactly one sound of the matching path.
TEST(AnimationEvents, AFootstepSoundsTheSurfaceOfTheMasterTile) {
    Sandbox s;
    PlayerAnimationEvents& e = events(s, 1);
    WaypointGlobals& g = *s.player(1).master->globals;
    using Surface = WaypointGlobals::SurfaceTypes;
    struct Case {
        Surface surface;
        std::string path;
    } cases[] = {{Surface::Stone, "event:/SFX/InGame/Footstep Stone"},
                 {Surface::Wood, "event:/SFX/InGame/Footstep Wood"},
                 {Surface::Snow, "event:/SFX/InGame/Footstep Snow"},
                 {Surface::Laser, "event:/SFX/InGame/Footstep Laser"}};
    for (const Case& c : cases) {
        g.SurfaceType = c.surface;
        const size_t before = count(s.sounds(), c.path);
        e.PlayFootstep();
        EXPECT_EQ(count(s.sounds(), c.path), before + 1) << c.path;
    }
    // An empty path stays silent.
    e.footstepSnow.clear();
    // The loop left the surface at Laser. Without this line the step would sound the laser path,
    // which is still filled, and the emptied snow path would go untested.
    g.SurfaceType = Surface::Snow;
    // This counts sounds of every path, so a fallback to another surface's sound would fail here
    // too.
    const size_t all = s.sounds().size();
    e.PlayFootstep();
    EXPECT_EQ(s.sounds().size(), all);
}

// At three in four, 400 calls give 300 hops on average with a standard deviation of about 8.7 (the
// root of 400 x 0.75 x 0.25). The accepted 261 to 339 lies 4.5 deviations either side, so chance
// failures are very rare, while a hop on every call (400) or on every second one (about 200)
// fails.
TEST(AnimationEvents, HopSoundsThreeTimesInFour) {
    Sandbox s;
    PlayerAnimationEvents& e = events(s, 1);
    const size_t before = count(s.sounds(), "event:/SFX/InGame/Hop");
    for (int i = 0; i < 400; ++i)
        e.PlayHop();
    const size_t hops = count(s.sounds(), "event:/SFX/InGame/Hop") - before;
    EXPECT_GT(hops, 260u);
    EXPECT_LT(hops, 340u);
}

// The lever is found through the route alone: it must be entry 0 of thePath and not yet activated.
// The calls below change one of these conditions at a time.
TEST(AnimationEvents, TriggerLeverPullsOnlyAnUnpulledLeverAtTheHeadOfTheRoute) {
    Sandbox s;
    Player& p = s.player(1);
    PlayerAnimationEvents& e = events(s, 1);
    Waypoint& lever = s.optionAt({7, 0, 2});
    e.TriggerLever();  // empty route
    EXPECT_FALSE(lever.activated);
    p.thePath = {Ref<Waypoint>(&s.optionAt({6, 0, 2})), Ref<Waypoint>(&lever)};
    e.TriggerLever();  // the lever is not entry 0
    EXPECT_FALSE(lever.activated);
    // Removing the tile in front makes the lever entry 0 and changes nothing else, so the pull
    // that follows is due to its place in the route.
    p.thePath.erase(p.thePath.begin());
    e.TriggerLever();
    EXPECT_TRUE(lever.activated);
    // Taken after the first pull, so this number already includes that pull's sound, and the
    // repeated call must leave it unchanged.
    const size_t pulls = count(s.sounds(), "event:/SFX/InGame/Lever");
    e.TriggerLever();  // already pulled
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Lever"), pulls);
    p.thePath.clear();
}

// BoostedOn seats the booster in its boosting state and pose, and BoostedOff reverses both and
// empties myBooster. The same booster is paired twice, first with the route leading to its tile
// and then without.
TEST(AnimationEvents, BoostEventsPairTheCharacterUnderneath) {
    Sandbox s;
    Player& top = s.player(1);
    Player& under = s.player(2);
    PlayerAnimationEvents& e = events(s, 1);
    // With nobody climbed on, only the hit sounds.
    const size_t hits = count(s.sounds(), "event:/SFX/InGame/Character Hit");
    // myBooster is still empty, so there is no one to change: character 2 must keep the Sitting
    // state it started in.
    e.BoostedOn();
    EXPECT_EQ(count(s.sounds(), "event:/SFX/InGame/Character Hit"), hits + 1);
    EXPECT_EQ(under.playerState, PlayerStates::Sitting);
    // Climbing onto the character underneath: its tile is the next one.
    top.myBooster = {Ref<Player>(&under)};
    top.thePath = {under.currentWaypoint};
    e.BoostedOn();
    EXPECT_EQ(under.playerState, PlayerStates::Sitting_Boosting);
    EXPECT_TRUE(under.anim->getBool("Boosting"));
    e.BoostedOff();
    EXPECT_EQ(under.playerState, PlayerStates::Sitting);
    EXPECT_FALSE(under.anim->getBool("Boosting"));
    EXPECT_TRUE(top.myBooster.empty());
    // One that has gone elsewhere keeps its state; its boosting pose still ends.
    top.myBooster = {Ref<Player>(&under)};
    top.thePath.clear();
    under.playerState = PlayerStates::Idle;
    // The pose is switched on by hand so that the check after BoostedOff proves it was ended
    // there. Left off, that check would hold without any work being done.
    under.anim->setBool("Boosting", true);
    e.BoostedOn();
    EXPECT_EQ(under.playerState, PlayerStates::Idle);
    e.BoostedOff();
    EXPECT_EQ(under.playerState, PlayerStates::Idle);
    EXPECT_FALSE(under.anim->getBool("Boosting"));
    EXPECT_TRUE(top.myBooster.empty());
    // The lock release gives the tile back to the search.
    WaypointGlobals& g = *top.currentWaypoint->globals;
    g.walkable = false;
    // playerPathUsing holds the number of the character that reserved the tile, and 0 means no
    // one. Both fields are set as locked, because the release has to clear both before a search
    // can use the tile again.
    g.playerPathUsing = 1;
    e.BoosterLockOff();
    EXPECT_TRUE(g.walkable);
    EXPECT_EQ(g.playerPathUsing, 0);
}

TEST(Footsteps, EverySurfaceButStoneCountsAsWood) {
    Sandbox s;
    GameObject& o = s.world().createObject("Steps");
    Footsteps& f = o.addComponent<Footsteps>();
    // The component is added to a new, bare object, so its player and its event path have to be
    // set here before the first step is played.
    f.myPlayer = &s.player(1);
    f.m_EventPath = "event:/SFX/InGame/Footsteps";
    WaypointGlobals& g = *s.player(1).currentWaypoint->globals;
    using Surface = WaypointGlobals::SurfaceTypes;
    for (Surface surface : {Surface::Stone, Surface::Wood, Surface::Snow, Surface::Laser}) {
        g.SurfaceType = surface;
        // One path serves all four surfaces here. The surface reaches the sound through m_Stone
        // and m_Wood, of which exactly one is 1: stone gives 1 and 0, snow gives 0 and 1.
        const size_t before = count(s.sounds(), f.m_EventPath);
        f.PlayFootstepSound();
        EXPECT_EQ(f.m_Stone, surface == Surface::Stone ? 1.0f : 0.0f);
        EXPECT_EQ(f.m_Wood, surface == Surface::Stone ? 0.0f : 1.0f);
        EXPECT_EQ(count(s.sounds(), f.m_EventPath), before + 1);
    }
}

}  // namespace sl::test
