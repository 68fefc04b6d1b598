// Which tiles beside the current one the search may step onto.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"

namespace sl::test {
namespace {

TEST(GenericNeighbours, WhoMayStepOntoTheTileBeside) {
    struct Row {
        const char* name;
        const char* nOptions;
        const char* n;
        int player;
        std::string rest;
        const char* expected;
    };
    const char* plain = R"([{"type": "Generic"}])";
    // The first blocker is centred 0.25 up and is 0.5 tall, so it stands in the way; the second is
    // centred 1.5 up and is 1 tall, so the step passes beneath it. A reservation or a laser bridge
    // compares its number with the searcher's: a reservation shuts out other characters, and a
    // bridge admits only its own, so one with no number set admits nobody here. An occupied door
    // button is refused although an occupied plain tile may be boosted onto.
    const Row rows[] = {
        {"plain", plain, "", 1, "", "s n/Walking"},
        {"blocker between", plain, "", 1,
         R"(, "blockers": [{"center": [0.5, 0.25, 0], "size": [0.1, 0.5, 1]}])", ""},
        {"blocker above the way", plain, "", 1,
         R"(, "blockers": [{"center": [0.5, 1.5, 0], "size": [0.1, 1, 1]}])", "s n/Walking"},
        {"not walkable", plain, R"("walkable": false)", 1, "", ""},
        {"reserved by another route", plain, R"("playerPathUsing": 2)", 1, "", ""},
        {"reserved by the searcher's route", plain, R"("playerPathUsing": 1)", 1, "",
         "s n/Walking"},
        {"laser bridge of another", R"([{"type": "LaserBridge"}])", R"("playerSpecificTile": 2)", 1,
         "", ""},
        {"laser bridge of the searcher", R"([{"type": "LaserBridge"}])",
         R"("playerSpecificTile": 2)", 2, "", "s n/Walking"},
        {"laser bridge of nobody", R"([{"type": "LaserBridge"}])", "", 1, "", ""},
        {"portal", R"([{"type": "Portal"}])", "", 1, "", ""},
        {"free door button", R"([{"type": "DoorButton"}])", "", 1, "", "s n/Walking"},
        {"occupied door button", R"([{"type": "DoorButton"}])", R"("playerUsing": 2)", 1, "", ""},
        {"occupied, boost allowed", plain, R"("playerUsing": 2)", 1, "", "s n/HopUp"},
        {"occupied, no boost in", plain, R"("playerUsing": 2, "canBoostIn": false)", 1, "", ""},
    };
    for (const Row& r : rows) {
        TestBoard b(board({tile("s", 0, 0, 0), tile("n", 1, 0, 0, r.nOptions, r.n)}, r.rest));
        // The searcher's number comes from the row because the laser bridge rows differ only in
        // who is asking.
        EXPECT_EQ(b.findPath("s", "n", r.player), r.expected) << r.name;
    }
}

// canBoostOut is read from the tile being left and canBoostIn from the occupied tile being
// entered. Nobody stands on s, so the flag applies to the tile itself and not just to someone
// being boosted from it.
TEST(GenericNeighbours, AnOccupiedTileNeedsBoostOutHereAndBoostInThere) {
    struct Row {
        bool out, in;
        const char* expected;
    };
    for (const Row& r : {Row{true, true, "s n/HopUp"}, Row{false, true, ""}, Row{true, false, ""},
                         Row{false, false, ""}}) {
        TestBoard b(board(
            {tile("s", 0, 0, 0, "", std::string("\"canBoostOut\": ") + (r.out ? "true" : "false")),
             tile("n", 1, 0, 0, "",
                  std::string("\"playerUsing\": 2, \"canBoostIn\": ") +
                      (r.in ? "true" : "false"))}));
        EXPECT_EQ(b.findPath("s", "n", 1), r.expected) << r.out << " " << r.in;
    }
}

// h is one level up and d one level down, both one step to the side. With no link and nobody to
// boost from or onto, neither can be reached.
TEST(GenericNeighbours, ATileOneLevelHigherIsNoNeighbour) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("h", 1, 1, 0), tile("d", -1, -1, 0)}));
    EXPECT_EQ(b.findPath("s", "h", 1), "");
    EXPECT_EQ(b.findPath("s", "d", 1), "");
}

TEST(GenericNeighbours, RaysFollowTheOptionsOwnAxesInOrder) {
    // Turned 90 degrees: right is -z, forward is +x.
    TestBoard b(board({tile("s", 0, 0, 0, "", R"("yaw": 90)"), tile("px", 1, 0, 0),
                       tile("mx", -1, 0, 0), tile("pz", 0, 0, 1), tile("mz", 0, 0, -1)}));
    b.pathfinder().GetGenericNeighbours(b("s"), 1);
    // The order is right, left, forward, back. With right at -z and forward at +x that gives mz,
    // pz, px, mx. The order matters because between equal costs the neighbour inserted first is
    // expanded first.
    EXPECT_EQ(b.names(b.pathfinder().Neighbours), "mz pz px mx");
}

TEST(GenericNeighbours, EveryOptionOfTheTileBesideIsANode) {
    TestBoard b(
        board({tile("s", 0, 0, 0), tile("n", 1, 0, 0, R"([{"type": "Generic"}, {"type": "Portal"},
                                             {"type": "LadderBottom"}])")}));
    b.pathfinder().GetGenericNeighbours(b("s"), 1);
    // The filter works on options, not on whole tiles: the Portal option n.1 is left out while its
    // siblings n and n.2 stay.
    EXPECT_EQ(b.names(b.pathfinder().Neighbours), "n n.2");
}

TEST(LinkedNeighbours, AReservedTilesLinksAreNotFollowed) {
    struct Row {
        const char* s;
        const char* expected;
    };
    // The reservation checked here is the one on the tile being left. Searcher 1 may follow the
    // link when s is unreserved or reserved for itself, but not when it is reserved for character
    // 2.
    for (const Row& r :
         {Row{"", "s top/LadderUp1"}, Row{R"("playerPathUsing": 1)", "s top/LadderUp1"},
          Row{R"("playerPathUsing": 2)", ""}}) {
        TestBoard b(board({tile("s", 0, 0, 0, R"([{"type": "LadderBottom", "link": "top"}])", r.s),
                           tile("top", 0, 1, 1, R"([{"type": "LadderTop", "link": "s"}])")}));
        EXPECT_EQ(b.findPath("s", "top", 1), r.expected) << r.s;
    }
}

TEST(LinkedNeighbours, EveryLinkOfTheTileCountsButOnlyActiveOnes) {
    TestBoard b(board({tile("s", 0, 0, 0,
                            R"([{"type": "Generic"}, {"type": "LadderBottom", "link": "a"},
                  {"type": "Generic", "link": "b", "linkActive": false},
                  {"type": "Generic", "link": "c", "offMeshLink": false}])"),
                       tile("a", 0, 1, 5), tile("b", 0, 0, 7), tile("c", 0, 0, 9)}));
    b.pathfinder().GetLinkedNeighbours(b("s"), 1);
    // The call passes the first option of s, which has no link of its own; a comes from the ladder
    // option beside it. b is dropped for its inactive link and c for its offMeshLink setting.
    EXPECT_EQ(b.names(b.pathfinder().Neighbours), "a");
    // From the plain option the ladder's method rule does not apply: c's type decides.
    b("a")->pathfinderMoveMethod = PlayerStates::Idle;
    // Idle serves as a marker: the plain option sets no method for a link, so it comes back
    // unchanged. The order of the two searches matters, because the one from the ladder option
    // overwrites the marker with LadderUp1.
    EXPECT_EQ(b.findPath("s", "a", 1), "s a/Idle");
    EXPECT_EQ(b.findPath("s", "a", 1, 1), "s.1 a/LadderUp1");
}

}  // namespace
}  // namespace sl::test
