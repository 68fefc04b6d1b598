// Climbing onto a wall from on top of a character, and jumping down onto one.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"

namespace sl::test {
namespace {

// Searcher 1 stands on character 2 at s; the wall's top w is one level up beside it.
TEST(BoostUp, FindsTheTileOneLevelUpFromOnTopOfACharacter) {
    // The strings s and w are extra JSON fields for those two tiles, and wOptions replaces the
    // option list of w. An empty expected string means no route may be found.
    struct Row {
        const char* name;
        const char* s;
        const char* wOptions;
        const char* w;
        std::string extraTiles;  // more tiles, with a leading comma
        std::string rest;
        const char* expected;
    };
    // The wall is 0.1 thick at x 0.5, halfway between s at x 0 and w at x 1. Centred at height 1.5
    // and 1 high, it covers heights 1 to 2, the level being climbed to; the lower wall covers 0 to
    // 1. Only the upper one may stop the climb.
    const std::string upperWall =
        R"(, "blockers": [{"center": [0.5, 1.5, 0], "size": [0.1, 1, 1]}])";
    const std::string lowerWall =
        R"(, "blockers": [{"center": [0.5, 0.5, 0], "size": [0.1, 1, 1]}])";
    const char* on2 = R"("playerUsing": 2)";
    const char* plain = R"([{"type": "Generic"}])";
    // Refusals sit beside a near twin that succeeds, so a failure points at one rule. With
    // searcher 1, for example, playerPathUsing 3 on w closes the tile while playerPathUsing 1
    // leaves it open.
    const Row rows[] = {
        {"plain", on2, plain, "", "", "", "s w/BoostUp"},
        {"onto a character", on2, plain, R"("playerUsing": 3)", "", "", "s w/BoostUp_IntoBoosted"},
        {"onto a standing lever", on2, R"([{"type": "Lever"}])", "", "", "",
         "s w/BoostUp_IntoBoosted"},
        {"blocker at the upper level", on2, plain, "", "", upperWall, ""},
        {"blocker at the lower level only", on2, plain, "", "", lowerWall, "s w/BoostUp"},
        {"tile right above", on2, plain, "", tile("roof", 0, 1, 0), "", ""},
        {"nobody under the searcher", "", plain, "", "", "", ""},
        {"the searcher's own number", R"("playerUsing": 1)", plain, "", "", "", ""},
        {"no boost out", R"("playerUsing": 2, "canBoostOut": false)", plain, "", "", "", ""},
        {"no boost in", on2, plain, R"("canBoostIn": false)", "", "", ""},
        {"reserved by another", on2, plain, R"("playerPathUsing": 3)", "", "", ""},
        {"reserved by the searcher", on2, plain, R"("playerPathUsing": 1)", "", "", "s w/BoostUp"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> tiles = {tile("s", 0, 0, 0, "", r.s),
                                          tile("w", 1, 1, 0, r.wOptions, r.w)};
        // board() puts a comma between entries, so an empty one would leave the list with a
        // trailing comma, which the JSON parser rejects.
        if (!r.extraTiles.empty()) tiles.push_back(r.extraTiles);
        // A fresh board for each row keeps reservations and costs of one search from reaching the
        // next.
        TestBoard b(board(tiles, r.rest));
        EXPECT_EQ(b.findPath("s", "w", 1), r.expected) << r.name;
    }
}

// The file lists e before n, yet n must come out first, so the order is that of the directions
// looked in and not of the tiles. Here n lies towards positive z, which is forward, and e towards
// positive x, which is right.
TEST(BoostUp, LooksForwardBackRightAndLeftInThatOrder) {
    TestBoard b(board({tile("s", 0, 0, 0, "", R"("playerUsing": 2)"), tile("e", 1, 1, 0),
                       tile("n", 0, 1, 1), tile("t", 9, 9, 9)}));
    // The target is far out of reach, so no route comes back. The neighbours are then gathered by
    // a direct call, to see their order rather than a route.
    EXPECT_EQ(b.findPath("s", "t", 1), "");
    b.pathfinder().GetBoostUpNeighbours(b("s"), 1);
    EXPECT_EQ(b.names(b.pathfinder().Neighbours), "n e");
}

// Searcher 1 on s one level up; character 2 stands on l below, beside s.
TEST(BoostDown, LandsOnACharacterOneLevelDown) {
    // Here the start's options vary, because the kind of tile jumped from can forbid the jump; l
    // holds extra fields of the landing tile.
    struct Row {
        const char* name;
        const char* sOptions;
        const char* l;
        std::string extraTiles;
        std::string rest;
        const char* expected;
    };
    const char* plain = R"([{"type": "Generic"}])";
    const char* on2 = R"("playerUsing": 2)";
    // The tile mid lies straight above l at the height of s, in the space the jumper has to pass
    // through. The blocker covers heights 1 to 2 between the two tiles, again on the upper level.
    const Row rows[] = {
        {"onto a character", plain, on2, "", "", "s l/BoostDown"},
        {"onto a free tile", plain, "", "", "", ""},
        {"onto the searcher's own number", plain, R"("playerUsing": 1)", "", "", ""},
        {"tile at the same height in the way", plain, on2, tile("mid", 1, 1, 0), "", ""},
        {"from an elevator", R"([{"type": "Elevator"}])", on2, "", "", ""},
        {"reserved by another", plain, R"("playerUsing": 2, "playerPathUsing": 3)", "", "", ""},
        {"no boost in", plain, R"("playerUsing": 2, "canBoostIn": false)", "", "", ""},
        {"blocker at the upper level", plain, on2, "",
         R"(, "blockers": [{"center": [0.5, 1.5, 0], "size": [0.1, 1, 1]}])", ""},
    };
    for (const Row& r : rows) {
        std::vector<std::string> tiles = {tile("s", 0, 1, 0, r.sOptions),
                                          tile("l", 1, 0, 0, "", r.l)};
        if (!r.extraTiles.empty()) tiles.push_back(r.extraTiles);
        TestBoard b(board(tiles, r.rest));
        EXPECT_EQ(b.findPath("s", "l", 1), r.expected) << r.name;
    }
}

// The character standing on the start tile is neither the searcher nor the one landed on, and must
// not hinder the jump.
TEST(BoostDown, WorksFromOnTopOfAThirdCharacter) {
    TestBoard b(board({tile("s", 0, 1, 0, "", R"("playerUsing": 3)"),
                       tile("l", 1, 0, 0, "", R"("playerUsing": 2)")}));
    EXPECT_EQ(b.findPath("s", "l", 1), "s l/BoostDown");
}

// Follows the cost along three tiles in a row. Reaching l costs 20 + 10 = 30; going on to m adds
// 10 for the step and 30 for leaving character 2, so 30 + 10 + 30 = 70.
TEST(BoostDown, CostsTwentyMoreAndLeavingTheOccupantThirtyMore) {
    TestBoard b(board(
        {tile("s", 0, 1, 0), tile("l", 1, 0, 0, "", R"("playerUsing": 2)"), tile("m", 2, 0, 0)}));
    // The totals count from the start tile's cost, so it is set to 0 before the search. The search
    // leaves its costs in the tiles' globals, where they are read afterwards.
    b.globals("s").gCost = 0;
    EXPECT_EQ(b.findPath("s", "m", 1), "s l/BoostDown m/HopDown");
    EXPECT_EQ(b.globals("l").gCost, 30);  // 20 down a level, 10 across
    EXPECT_EQ(b.globals("m").gCost, 70);  // 10 across, 30 for stepping off a character
}

}  // namespace
}  // namespace sl::test
