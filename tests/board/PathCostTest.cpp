// Costs, the selection rule and what a search leaves behind for the next one.
#include <gtest/gtest.h>

#include "board/BoardSupport.h"

namespace sl::test {
namespace {

TEST(PathCost, GetDistanceCountsHeightSignedAndTheGridAlongTheDiagonal) {
    struct Row {
        Vec3 a;
        const char* type;
        int playerUsing;
        Vec3 b;
        int expected;
    };
    const Row rows[] = {
        {{0, 0, 0}, "Generic", 0, {1, 0, 0}, 10},
        {{0, 0, 0}, "Generic", 0, {0, 0, 1}, 10},
        {{0, 0, 0}, "Generic", 0, {1, 0, 1}, 0},
        {{0, 0, 0}, "Generic", 0, {1, 0, -1}, 20},
        {{0, 1, 0}, "Generic", 0, {1, 0, 0}, 30},   // a step down costs 20 a level
        {{0, 0, 0}, "Generic", 0, {1, 1, 0}, -10},  // a step up lowers the cost
        {{0, 0, 0}, "Elevator", 0, {1, 0, 0}, 30},
        {{0, 0, 0}, "Generic", 2, {1, 0, 0}, 40},  // anyone on the first tile, searcher too
        {{0, 0, 0}, "Elevator", 1, {1, 0, 0}, 60},
        {{0, 0, 0}, "Generic", 0, {0.5f, 0, 0}, 0},  // halves go to the even number
        {{0, 0, 0}, "Generic", 0, {1.5f, 0, 0}, 20},
        {{0, 0, 0}, "Generic", 0, {2.5f, 0, 0}, 20},
        {{0, 0, 0}, "Generic", 0, {0, 1.5f, 0}, -40},
        {{0, 0, 0}, "Generic", 0, {0, 0.5f, 0}, 0},
    };
    for (const Row& r : rows) {
        TestBoard b(
            board({tile("a", r.a.x, r.a.y, r.a.z, std::string("[{\"type\": \"") + r.type + "\"}]",
                        "\"playerUsing\": " + std::to_string(r.playerUsing)),
                   tile("b", r.b.x, r.b.y, r.b.z, "", "\"playerUsing\": 3")}));
        EXPECT_EQ(b.pathfinder().GetDistance(b("a"), b("b")), r.expected)
            << r.type << " " << r.playerUsing << " to " << r.b.x << "," << r.b.y << "," << r.b.z;
    }
}

TEST(PathSelection, ExpansionOrderFollowsTheTwoPartRuleAndInsertionOrder) {
    struct Row {
        const char* name;
        std::string board;
        const char* closed;
    };
    const Row rows[] = {
        // Equal fCost and hCost: the neighbour inserted first (the option's right) goes first.
        {"equal, turned 0",
         board({tile("s", 0, 0, 0), tile("a", 1, 0, 0), tile("b", -1, 0, 0), tile("t", 0, 5, 0)}),
         "s a b"},
        {"equal, turned 180",
         board({tile("s", 0, 0, 0, "", "\"yaw\": 180"), tile("a", 1, 0, 0), tile("b", -1, 0, 0),
                tile("t", 0, 5, 0)}),
         "s b a"},
        // The ladder top has the lower fCost (the climb is cheap) but not the lower hCost.
        {"lower f alone",
         board({tile("s", 0, 0, 0, R"([{"type": "LadderBottom", "link": "up"}])"),
                tile("a", 1, 0, 0), tile("up", 0, 1, 0, R"([{"type": "LadderTop"}])"),
                tile("t", 3, 0, 3)}),
         "s a up"},
        // Lower fCost and lower hCost: the later entry wins.
        {"lower f and h",
         board({tile("s", 0, 0, 0), tile("a", 1, 0, 0), tile("b", -1, 0, 0), tile("t", 0, 0, 5)}),
         "s b a"},
    };
    for (const Row& r : rows) {
        TestBoard b(r.board);
        EXPECT_EQ(b.findPath("s", "t", 1), "") << r.name;
        EXPECT_EQ(b.names(b.pathfinder().ClosedSet), r.closed) << r.name;
    }
}

TEST(PathSelection, CostsAreRelativeToTheStartsStaleCostAndOthersAreLeftAlone) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("a", 1, 0, 0), tile("far", 5, 0, 5)}));
    b.globals("s").gCost = 1000;
    b.globals("s").hCost = 7;
    b.globals("far").gCost = 77;
    b.globals("far").hCost = -3;
    EXPECT_EQ(b.findPath("s", "a", 1), "s a/Walking");
    EXPECT_EQ(b.globals("a").gCost, 1010);
    EXPECT_EQ(b.globals("a").hCost, 0);
    EXPECT_EQ(b.globals("a").parent.get(), b("s"));
    EXPECT_EQ(b.globals("s").gCost, 1000);
    EXPECT_EQ(b.globals("s").hCost, 7);
    EXPECT_EQ(b.globals("far").gCost, 77);
    EXPECT_EQ(b.globals("far").hCost, -3);
    EXPECT_EQ(b.globals("far").fCost(), 74);
}

// All options of a tile share its costs. s's link opens t at fCost 50, hCost 20; q's link then
// reaches t's other option and raises the tile to 70/20. The open first option is weighed at
// 70/20 as well, so s's second option (50/30) is closed before it; at 50/20 it would go first.
TEST(PathSelection, AnOpenOptionIsChosenByItsTilesLatestCosts) {
    TestBoard b(
        board({tile("s", 0, 0, 0, R"([{"type": "Generic"}, {"type": "Generic", "link": "t"}])"),
               tile("x", 1, 0, 0),
               tile("q", 0, 0, 1,
                    R"([{"type": "Generic"}, {"type": "Generic", "link": "t", "linkOption": 1}])"),
               tile("t", 3, -1, 2, R"([{"type": "Generic"}, {"type": "Generic"}])"),
               tile("goal", 0, 0, 3)}));
    EXPECT_EQ(b.findPath("s", "goal", 1), "");
    EXPECT_EQ(b.names(b.pathfinder().ClosedSet), "s q q.1 s.1 x t t.1");
    EXPECT_EQ(b.globals("t").gCost, 50);
}

TEST(PathSelection, AMoveMethodNoRuleSetsCarriesOverFromTheLastSearch) {
    // A plain option with a link (as a moving platform makes them) leaves the method as found.
    TestBoard b(
        board({tile("p", 0, 0, 0, R"([{"type": "Generic", "link": "q"}])"),
               tile("q", 0, 0, 3, R"([{"type": "Generic", "pathfinderMoveMethod": "HopOver"}])"),
               tile("r", 1, 0, 3)}));
    EXPECT_EQ(b.findPath("p", "q", 1), "p q/HopOver");
    EXPECT_EQ(b.findPath("r", "q", 1), "r q/Walking");
    EXPECT_EQ(b.findPath("p", "q", 1), "p q/Walking");
}

TEST(PathSearch, ARouteToItselfIsTheStartAlone) {
    TestBoard b(
        board({tile("s", 0, 0, 0, R"([{"type": "Generic", "pathfinderMoveMethod": "HopUp"}])"),
               tile("a", 1, 0, 0)}));
    const auto path = b.pathfinder().FindPath(b("s"), b("s"), 1);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].get(), b("s"));
    EXPECT_EQ(path[0]->moveMethod, PlayerStates::HopUp);  // the start's stale method
}

TEST(PathSearch, TheCallersListIsNotTouchedByTheNextSearch) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("a", 1, 0, 0), tile("c", 2, 0, 0)}));
    const auto first = b.pathfinder().FindPath(b("s"), b("c"), 1);
    const auto second = b.pathfinder().FindPath(b("c"), b("a"), 1);
    EXPECT_EQ(b.names(first), "s a c");
    EXPECT_EQ(b.names(second), "c a");
    EXPECT_EQ(b.names(b.pathfinder().Path), "c a");
}

TEST(PathSearch, RetraceRecordsTheDisplacementFromThePredecessor) {
    TestBoard b(board({tile("top", 0, 1, 0, R"([{"type": "LadderTop", "link": "foot"}])"),
                       tile("foot", 0, 0, 1, R"([{"type": "LadderBottom", "link": "top"}])"),
                       tile("a", 1, 0, 1)}));
    EXPECT_EQ(b.findPath("top", "a", 1), "top foot/LadderDown1 a/Walking");
    EXPECT_EQ(b("foot")->nextTilePosition, Vec3(0, -1, 1));
    EXPECT_EQ(b("a")->nextTilePosition, Vec3(1, 0, 0));
}

TEST(PathRetrace, AChainTheLastSearchDidNotBuildGivesNoPath) {
    TestBoard b(board({tile("a", 0, 0, 0), tile("b", 1, 0, 0), tile("far", 7, 0, 7)}));
    EXPECT_EQ(b.findPath("a", "b", 1), "a b/Walking");
    b.pathfinder().RetracePath(b("a"), b("far"));  // far was never reached
    EXPECT_TRUE(b.pathfinder().Path.empty());
    b("a")->pathfinderParent = b("b");  // a stale cycle a <-> b
    b.pathfinder().RetracePath(b("far"), b("b"));
    EXPECT_TRUE(b.pathfinder().Path.empty());
}

// The foot has a ladder option and a plain one. Walking on past the foot relaxes its plain
// option from the next tile, which overwrites the tile's parent: a retrace by the tile's parent
// would run foot -> a -> foot for ever.
std::string ladderFoot() {
    return board(
        {tile("top", 0, 1, 0, R"([{"type": "LadderTop", "link": "foot"}])"),
         tile("foot", 0, 0, 1, R"([{"type": "LadderBottom", "link": "top"}, {"type": "Generic"}])"),
         tile("a", 0, 0, 2), tile("b", 0, 0, 3)});
}

TEST(PathRetrace, FollowsOptionsSoALadderFootWithTwoOptionsDoesNotLoop) {
    TestBoard b(ladderFoot());
    EXPECT_EQ(b.findPath("top", "b", 1), "top foot/LadderDown1 a/Walking b/Walking");
    EXPECT_EQ(b.globals("foot").parent.get(), b("a"));  // the tile's parent went round
}

TEST(PathRetrace, ASearchToTheFootsOtherOptionEndsOnThatOption) {
    TestBoard b(ladderFoot());
    EXPECT_EQ(b.findPath("top", "foot", 1, 0, 1), "top foot/LadderDown1 a/Walking foot.1/Walking");
    EXPECT_EQ(b("foot", 1)->nextTilePosition, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace sl::test
