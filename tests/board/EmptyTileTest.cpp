// The search for the nearest tile nobody holds, for a character left where it may not stay.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"

namespace sl::test {
namespace {

// Character 2 holds s and the searcher is character 1, so the search starts on top of someone and
// the step to the free f is HopDown rather than Walking.
TEST(EmptyTile, FromOnTopOfACharacterHopsDownBeside) {
    TestBoard b(board({tile("s", 0, 0, 0, "", R"("playerUsing": 2)"), tile("f", 1, 0, 0)}));
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "s f/HopDown");
}

TEST(EmptyTile, TheStartTileIsNeverTheGoalEvenWhenFree) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("f", 1, 0, 0)}));
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "s f/Walking");
}

TEST(EmptyTile, NoOptionOfTheStartTileIsAGoal) {
    // Going round over the occupied tile reaches the start tile's second option first.
    TestBoard b(board({tile("s", 0, 0, 0, R"([{"type": "Generic"}, {"type": "Generic"}])"),
                       tile("a", 1, 0, 0, "", R"("playerUsing": 2)"), tile("f", 2, 0, 0)}));
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "s a/HopUp f/HopDown");
    // s.1 is the second option of s. It is closed before f, yet the route runs on to f, so the
    // goal test has to rule out the whole start tile and not just the option the search began
    // from.
    EXPECT_EQ(b.names(b.pathfinder().ClosedSet), "s a s.1 f");
}

TEST(EmptyTile, FromAPortalTheFirstFreeTileClosedMayLieBeyondThePair) {
    TestBoard b(board({tile("door", 0, 0, 0, R"([{"type": "PortalDoor", "link": "portal"}])",
                            R"("playerUsing": 2)"),
                       tile("portal", 0, 0, 1, R"([{"type": "Portal", "link": "far"}])",
                            R"("parent": "door", "playerUsing": 1)"),
                       tile("far", 5, 0, 1, R"([{"type": "Portal", "link": "portal"}])"),
                       tile("beyond", 5, 0, 2)}));
    // door is closed before far, but character 2 holds it, so it cannot be the goal. far is the
    // first free tile closed and ends the search before beyond is closed.
    EXPECT_EQ(b.findPathToEmptyTile("portal", 1), "portal far/Teleport");
    EXPECT_EQ(b.names(b.pathfinder().ClosedSet), "portal door far");
}

TEST(EmptyTile, OccupiedTilesArePassedOnlyByTheBoostRules) {
    struct Row {
        const char* a;
        const char* expected;
    };
    // f is free in both rows but can be reached only over a, so forbidding the boost onto a leaves
    // no route at all.
    for (const Row& r : {Row{R"("playerUsing": 2)", "s a/HopUp f/HopDown"},
                         Row{R"("playerUsing": 2, "canBoostIn": false)", ""}}) {
        TestBoard b(board({tile("s", 0, 0, 0, "", R"("playerUsing": 1)"),
                           tile("a", 1, 0, 0, "", r.a), tile("f", 2, 0, 0)}));
        EXPECT_EQ(b.findPathToEmptyTile("s", 1), r.expected) << r.a;
    }
}

TEST(EmptyTile, BoostsDownAndUpOverOccupiedTiles) {
    // Down onto character 2, then from on top of it up onto the wall.
    TestBoard b(board({tile("s", 0, 1, 0, "", R"("playerUsing": 1)"),
                       tile("l", 1, 0, 0, "", R"("playerUsing": 2, "canBoostIn": true)"),
                       tile("wall", 2, 1, 0)}));
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "s l/BoostDown wall/BoostUp");
}

TEST(EmptyTile, NoFreeTileGivesNoRoute) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("a", 1, 0, 0, "", R"("playerUsing": 2)")}));
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "");
    // The empty open set shows that the search ran out of options to try, rather than stopping
    // early.
    EXPECT_TRUE(b.pathfinder().OpenSet.empty());
}

}  // namespace
}  // namespace sl::test
