// How the search says a character enters each tile: the generic and linked tables.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"

namespace sl::test {
namespace {

// The text starts with a comma because it is appended to the board's JSON as a further field. It
// holds two platforms of the same type so that the rows can tell the same platform from another
// one of its kind.
const char* const kMoveables =
    R"(, "moveables": [{"id": "w", "type": "WeightedPlatform"},
                      {"id": "w2", "type": "WeightedPlatform"}, {"id": "m", "type": "Mover"}])";

// Searcher 1 steps from s to n beside it.
TEST(MoveMethod, GenericPassTable) {
    struct Row {
        const char* s;        // extra fields of the start tile
        const char* nOption;  // n's options
        const char* n;        // extra fields of n
        const char* expected;
    };
    const char* plain = R"([{"type": "Generic"}])";
    const char* lever = R"([{"type": "Lever"}])";
    const char* pulled = R"([{"type": "Lever", "activated": true}])";
    // A lever that is not activated counts like a character standing on n. With the start held by
    // another character, a raised n gives JumpToNext and a low one HopDown; from a start not held
    // by another, a raised n gives HopUp. Among the platform rows, n's platform decides if it has
    // one: HopOver if it is a WeightedPlatform other than the start's own. Only when n has none
    // does the start's platform count, so w to m is Walking while w to open ground is HopOver.
    const Row rows[] = {
        {R"("playerUsing": 2)", plain, R"("playerUsing": 3)", "JumpToNext"},
        {R"("playerUsing": 2)", lever, "", "JumpToNext"},
        {R"("playerUsing": 2)", plain, "", "HopDown"},
        {R"("playerUsing": 2)", pulled, "", "HopDown"},
        {"", plain, R"("playerUsing": 2)", "HopUp"},
        {"", lever, "", "HopUp"},
        {"", pulled, "", "Walking"},
        {R"("playerUsing": 1)", plain, R"("playerUsing": 1)", "Walking"},  // own number
        {R"("moveable": "w")", plain, "", "HopOver"},
        {"", plain, R"("moveable": "w")", "HopOver"},
        {R"("moveable": "m")", plain, R"("moveable": "w")", "HopOver"},
        {R"("moveable": "w")", plain, R"("moveable": "m")", "Walking"},  // n's platform counts
        {R"("moveable": "w")", plain, R"("moveable": "w2")", "HopOver"},
        {R"("moveable": "w")", plain, R"("moveable": "w")", "Walking"},
        {R"("moveable": "m")", plain, "", "Walking"},
        {"", plain, "", "Walking"},
    };
    for (const Row& r : rows) {
        // Each row gets a fresh board because an option keeps its move method after a search, and
        // a value left by one row could hide a rule that failed to set it in the next.
        TestBoard b(
            board({tile("s", 0, 0, 0, "", r.s), tile("n", 1, 0, 0, r.nOption, r.n)}, kMoveables));
        EXPECT_EQ(b.findPath("s", "n", 1), std::string("s n/") + r.expected)
            << "s {" << r.s << "} n " << r.nOption << " {" << r.n << "}";
    }
}

TEST(MoveMethod, TheEmptyTileSearchNeverHopsOver) {
    TestBoard b(
        board({tile("s", 0, 0, 0, "", R"("moveable": "w")"), tile("n", 1, 0, 0)}, kMoveables));
    EXPECT_EQ(b.findPath("s", "n", 1), "s n/HopOver");
    // The first search left HopOver on n, so Walking here also shows that this search sets the
    // method anew instead of keeping the old one.
    EXPECT_EQ(b.findPathToEmptyTile("s", 1), "s n/Walking");
}

// c at the origin links to n, which lies `rise` levels higher and far from any ray.
TEST(MoveMethod, LinkedPassTable) {
    struct Row {
        const char* cType;
        const char* c;  // extra fields of c's tile
        // Height of n above c in levels, negative when n lies below.
        float rise;
        const char* nOption;
        const char* n;
        const char* expected;
    };
    const char* plain = R"([{"type": "Generic"}])";
    const char* lever = R"([{"type": "Lever"}])";
    const char* portal = R"([{"type": "Portal"}])";
    const char* busy = R"("playerUsing": 2)";
    const char* onTop = R"("playerUsing": 3)";  // the searcher stands on character 3
    // On ladders the rounded rise picks the 1 or 2 in the name, and a held n or a standing lever
    // adds _IntoBoosted. One level is special: going up from on top of a character is BoostUp, and
    // going down onto a raised n is BoostDown. With two levels the ladder is used even from on top
    // of a character. For a PortalDoor only the start's holder matters; for a Portal, n's type
    // comes first, so portal to portal is Teleport even when n is held.
    const Row rows[] = {
        {"LadderBottom", onTop, 1, plain, "", "BoostUp"},
        {"LadderBottom", onTop, 1, plain, busy, "BoostUp_IntoBoosted"},
        {"LadderBottom", "", 1, plain, "", "LadderUp1"},
        {"LadderBottom", "", 1, plain, busy, "LadderUp1_IntoBoosted"},
        {"LadderBottom", "", 1, lever, "", "LadderUp1_IntoBoosted"},
        {"LadderBottom", "", 2, plain, "", "LadderUp2"},
        {"LadderBottom", onTop, 2, plain, "", "LadderUp2"},
        {"LadderBottom", "", 2, plain, busy, "LadderUp2_IntoBoosted"},
        {"LadderBottom", "", 1.4f, plain, "", "LadderUp1"},  // rounded to one level
        {"LadderTop", "", -1, plain, "", "LadderDown1"},
        {"LadderTop", "", -1, plain, busy, "BoostDown"},
        {"LadderTop", "", -1, lever, "", "BoostDown"},
        {"LadderTop", "", -2, plain, "", "LadderDown2"},
        {"LadderTop", "", -2, plain, busy, "LadderDown2_IntoBoosted"},
        {"PortalDoor", onTop, 0, portal, "", "HopDown"},
        {"PortalDoor", onTop, 0, plain, busy, "HopDown"},
        {"PortalDoor", "", 0, portal, busy, "Walking"},
        {"Portal", "", 0, portal, "", "Teleport"},
        {"Portal", "", 0, portal, busy, "Teleport"},
        {"Portal", "", 0, plain, busy, "HopUp"},
        {"Portal", "", 0, lever, "", "HopUp"},
        {"Portal", "", 0, plain, "", "Walking"},
        // Other types leave the scratch value as it was (here: the file's starting value).
        {"Generic", "", 1, R"([{"type": "Generic", "pathfinderMoveMethod": "LadderDown2"}])", "",
         "LadderDown2"},
        {"Elevator", "", 0, R"([{"type": "Generic", "pathfinderMoveMethod": "Teleport"}])", busy,
         "Teleport"},
    };
    for (const Row& r : rows) {
        // The only option of c carries the type under test and the link to n, so the type in the
        // row is what selects the rule.
        const std::string cOptions =
            std::string("[{\"type\": \"") + r.cType + "\", \"link\": \"n\"}]";
        TestBoard b(
            board({tile("c", 0, 0, 0, cOptions, r.c), tile("n", 0, r.rise, 3, r.nOption, r.n)}));
        EXPECT_EQ(b.findPath("c", "n", 1), std::string("c n/") + r.expected)
            << r.cType << " {" << r.c << "} rise " << r.rise << " to " << r.nOption << " {" << r.n
            << "}";
    }
}

// The searcher holds c itself, so it does not count as standing on someone. The lever on n is not
// activated, which makes the step HopUp in a search with a goal but plain Walking in the search
// for an empty tile.
TEST(MoveMethod, LeavingAPortalInTheEmptyTileSearchAStandingLeverIsNoClimb) {
    const std::string json =
        board({tile("c", 0, 0, 0, R"([{"type": "Portal", "link": "n"}])", R"("playerUsing": 1)"),
               tile("n", 0, 0, 3, R"([{"type": "Lever"}])")});
    TestBoard b(json);
    EXPECT_EQ(b.findPath("c", "n", 1), "c n/HopUp");
    EXPECT_EQ(b.findPathToEmptyTile("c", 1), "c n/Walking");
}

TEST(MoveMethod, AStepIntoAPortalDoorsPortalAndThroughThePair) {
    TestBoard b(board(
        {tile("door", 0, 0, 0, R"([{"type": "PortalDoor", "link": "portal"}])"),
         tile("portal", 0, 0, 1, R"([{"type": "Portal", "link": "far"}])", R"("parent": "door")"),
         tile("far", 5, 0, 1, R"([{"type": "Portal", "link": "portal"}])"),
         tile("exit", 5, 0, 2)}));
    // The three steps use different rules: the door's link onto its portal is walked, the link
    // between the portals teleports, and the last step is an ordinary one onto the tile beside
    // far.
    EXPECT_EQ(b.findPath("door", "exit", 1), "door portal/Walking far/Teleport exit/Walking");
    // A portal is entered only through the link of its door, never by walking onto it.
    EXPECT_EQ(b.findPath("exit", "door", 1), "");
}

}  // namespace
}  // namespace sl::test
