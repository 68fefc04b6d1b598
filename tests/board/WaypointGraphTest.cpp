// The tile graph's own rules: shared tile state, link switches, portals, ladder middles.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"
#include "board/LadderMiddle.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"

namespace sl::test {
namespace {

TEST(WaypointGraph, OptionsOfOneTileShareItsStateInComponentOrder) {
    TestBoard b(board(
        {tile("foot", 0, 0, 0, R"([{"type": "LadderBottom", "link": "top"}, {"type": "Generic"}])",
              R"("playerPathUsing": 2)"),
         tile("top", 0, 1, 1, R"([{"type": "LadderTop", "link": "foot"}])")}));
    Waypoint* ladder = b("foot", 0);
    Waypoint* plain = b("foot", 1);
    // Both options must point to the same WaypointGlobals object, not to equal copies, or the
    // write through one below would not be seen through the other.
    ASSERT_EQ(ladder->globals.get(), plain->globals.get());
    ladder->globals->playerUsing = 3;
    EXPECT_EQ(plain->globals->playerUsing, 3);
    const auto& options = b.globals("foot").waypointOptions;
    // The size is asserted before indexing, so a missing option ends the test instead of reading
    // past the list.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].get(), ladder);
    EXPECT_EQ(options[1].get(), plain);
}

TEST(WaypointGraph, CreationClearsTheRouteReservation) {
    TestWorld w;
    ReadError error;
    // The document is loaded directly, with a reservation of 2 written in it. No frame is stepped
    // before the checks, so clearing it and joining the option to its tile must both happen during
    // the load.
    ASSERT_TRUE(w->scenes().loadDocument("Tiles", Json::parse(R"({"objects": [{"id": "tile",
        "components": [{"type": "WaypointGlobals", "playerPathUsing": 2}, {"type": "Waypoint"}]}]})"),
                                         "Tiles", error))
        << error.message();
    GameObject& tile = *w->find("tile");
    auto& g = *tile.getComponent<WaypointGlobals>();
    Waypoint& option = *tile.getComponent<Waypoint>();
    EXPECT_EQ(g.playerPathUsing, 0);
    EXPECT_EQ(option.globals.get(), &g);
    ASSERT_EQ(g.waypointOptions.size(), 1u);
    EXPECT_EQ(g.waypointOptions[0].get(), &option);
}

// A ladder top linked to a foot tile that has a ladder option, a plain option and a second
// ladder option (a foot shared by two ladders).
std::string ladderBoard() {
    // Every foot option links back to top, so in the tests below only the option's type can
    // explain which of them are switched.
    return board(
        {tile("top", 0, 1, 0, R"([{"type": "LadderTop", "link": "foot"}, {"type": "Generic"}])"),
         tile("foot", 0, 0, 1,
              R"([{"type": "LadderBottom", "link": "top"}, {"type": "Generic", "link": "top"},
                  {"type": "LadderBottom", "link": "top"}])")});
}

TEST(WaypointGraph, SetLinkStatesOnALadderTopSwitchesEveryLadderFootOfTheLinkedTile) {
    TestBoard b(ladderBoard());
    // The second argument is 7 here and 0 below, and the ladder feet follow the first argument
    // both times.
    b("top", 0)->SetLinkStates(false, 7);
    EXPECT_FALSE(b("top", 0)->linkActive);
    EXPECT_FALSE(b("foot", 0)->linkActive);
    EXPECT_TRUE(b("foot", 1)->linkActive);  // not a ladder foot
    EXPECT_FALSE(b("foot", 2)->linkActive);
    b("top", 0)->SetLinkStates(true, 0);
    EXPECT_TRUE(b("foot", 0)->linkActive);
    EXPECT_TRUE(b("foot", 2)->linkActive);
}

TEST(WaypointGraph, SetLinkStatesOnAnyOtherOptionChangesOnlyItself) {
    TestBoard b(ladderBoard());
    // Switching works from the top downwards only. After this call the foot is off while the top
    // is still on, so a caller that wants both ends switched has to start from the ladder top.
    b("foot", 0)->SetLinkStates(false, 0);  // a foot, not a top
    EXPECT_FALSE(b("foot", 0)->linkActive);
    EXPECT_TRUE(b("top", 0)->linkActive);
    EXPECT_TRUE(b("foot", 2)->linkActive);
    b("foot", 1)->SetLinkStates(false, 0);
    EXPECT_FALSE(b("foot", 1)->linkActive);
    EXPECT_TRUE(b("top", 0)->linkActive);
}

// door leads onto portal, which names door as its parent, and portal and far link to each other.
// plain also links to far but is neither a door nor a portal.
std::string portalBoard() {
    return board(
        {tile("door", 0, 0, 0, R"([{"type": "PortalDoor", "link": "portal"}])"),
         tile("portal", 0, 0, 1, R"([{"type": "Portal", "link": "far"}])", R"("parent": "door")"),
         tile("far", 5, 0, 1, R"([{"type": "Portal", "link": "portal"}])"),
         tile("plain", 5, 0, 5, R"([{"type": "Generic", "link": "far"}])")});
}

TEST(WaypointGraph, EnablePortalsFromTheDoorSwitchesItsPortalAndThePairedOne) {
    TestBoard b(portalBoard());
    b("door")->EnablePortals(false);
    EXPECT_FALSE(b("portal")->linkActive);
    EXPECT_FALSE(b("far")->linkActive);
    EXPECT_TRUE(b("door")->linkActive);  // the door's own link onto the portal stays
    // The pair is still switched off at this point, so reaching portal from far must not depend on
    // the link being active. Otherwise a pair once disabled could not be enabled again from this
    // end.
    b("far")->EnablePortals(true);
    EXPECT_TRUE(b("far")->linkActive);
    EXPECT_TRUE(b("portal")->linkActive);
}

TEST(WaypointGraph, EnablePortalsOnAGenericOptionChangesNothing) {
    TestBoard b(portalBoard());
    // plain links to far just as a portal would, so it is the option's own type, not what it links
    // to, that makes the call do nothing.
    b("plain")->EnablePortals(false);
    EXPECT_TRUE(b("plain")->linkActive);
    EXPECT_TRUE(b("far")->linkActive);
    EXPECT_TRUE(b("portal")->linkActive);
}

TEST(WaypointGraph, ActivateTileSetsTheFlagAndTheAnimatorsActivateBool) {
    TestBoard b(board({tile("lever", 0, 0, 0, R"([{"type": "Lever"}])")}));
    GameObject& visual = b.world().createObject("Visual");
    b.world().createObject("Handle", &visual.transform());  // what the lever's clips turn
    Animator& animator = visual.addComponent<Animator>();
    animator.controller = "animation/lever.controller.json";
    // Without the parameter the bool checks below would tell nothing about ActivateTile, so the
    // test stops here if the controller lacks it.
    ASSERT_TRUE(animator.hasParameter("Activate"));
    b("lever")->activatedAnimator = &animator;
    b("lever")->ActivateTile(true);
    EXPECT_TRUE(b("lever")->activated);
    EXPECT_TRUE(animator.getBool("Activate"));
    b("lever")->ActivateTile(false);
    EXPECT_FALSE(b("lever")->activated);
    EXPECT_FALSE(animator.getBool("Activate"));
}

// No animator is assigned to the option here, so ActivateTile has to set the flag without relying
// on one.
TEST(WaypointGraph, ActivateTileWithoutAnAnimatorOnlySetsTheFlag) {
    TestBoard b(board({tile("bridge", 0, 0, 0, R"([{"type": "CollapseBridge"}])")}));
    b("bridge")->ActivateTile(true);
    EXPECT_TRUE(b("bridge")->activated);
}

TEST(WaypointGraph, ALadderMiddleSendsTheCharacterToTheOtherEnd) {
    TestBoard b(board({tile("foot", 0, 2, 0, R"([{"type": "LadderBottom", "link": "top"}])"),
                       tile("top", 0, 4, 1, R"([{"type": "LadderTop", "link": "foot"}])")}));
    LadderMiddle& middle = b.world().createObject("Middle").addComponent<LadderMiddle>();
    middle.upperWaypoint = b("top");
    middle.lowerWaypoint = b("foot");
    struct Row {
        float height;
        const char* expected;
    };
    // The foot is at height 2 and the top at 4. The target changes between 2.5 and 2.51, half a
    // level above the foot and not halfway up at 3. At 2.5 exactly the character still goes up to
    // top, and at 2.51 it goes down to foot. Heights below the foot, such as 1, also lead to top.
    for (const Row& row : {Row{2.0f, "top"}, Row{2.5f, "top"}, Row{2.51f, "foot"}, Row{1.0f, "top"},
                           Row{4.0f, "foot"}}) {
        Waypoint* target = middle.GetTargetWaypoint(row.height);
        EXPECT_EQ(target, b(row.expected)) << "height " << row.height;
    }
}

}  // namespace
}  // namespace sl::test
