// The search keeps what it has read of the board between searches (the rays around each
// option, the options of each object, positions and axes). Whatever a character or mechanism
// does to the tiles must show in the next search, and a change must cost only the rays it can
// reach.
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardSupport.h"
#include "board/BoardView.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace sl::test {
namespace {

GameObject& object(TestBoard& b, const char* id) {
    return b(id)->gameObject();
}

// An object that carries the tile, as a moving platform or a laser platform's master does.
Transform& carry(TestBoard& b, const char* id) {
    GameObject& platform = b.world().createObject("Platform");
    object(b, id).transform().setParent(&platform.transform(), true);
    return platform.transform();
}

GameObject& newTile(TestBoard& b, const Vec3& at) {
    GameObject& o = b.world().createObject("New");
    o.setLayer(b.world().layers().index("Waypoint"));
    o.transform().setPosition(at);
    o.addComponent<WaypointGlobals>();
    o.addComponent<Waypoint>();
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.center = Vec3(0, -0.25f, 0);
    box.size = Vec3(1, 0.5f, 1);
    return o;
}

TEST(BoardView, WhatHappensToTilesShowsInTheNextSearch) {
    struct Row {
        const char* name;
        std::function<void(TestBoard&)> setUp;
        const char* before;
        std::function<void(TestBoard&)> act;
        const char* after;
    };
    const auto nothing = [](TestBoard&) {};
    const char* walk = "s b/Walking g/Walking";
    const Row rows[] = {
        {"a platform carries the middle tile away", [](TestBoard& b) { carry(b, "b"); }, walk,
         [](TestBoard& b) { b("b")->transform().parent()->translate(Vec3(0, 0, 3)); }, ""},
        {"a platform brings a tile into the gap",
         [](TestBoard& b) { carry(b, "b").translate(Vec3(0, 0, 3)); }, "",
         [](TestBoard& b) { b("b")->transform().parent()->translate(Vec3(0, 0, -3)); }, walk},
        {"a platform turns the start tile", nothing, walk,
         [](TestBoard& b) { b("s")->transform().setEulerAngles(Vec3(0, 45, 0)); }, ""},
        {"a collapse bridge falls", nothing, walk,
         [](TestBoard& b) { b.globals("b").walkable = false; }, ""},
        {"a laser platform closes under the board", [](TestBoard& b) { carry(b, "b"); }, walk,
         [](TestBoard& b) { b("b")->transform().parent()->translate(Vec3(0, -3, 0)); }, ""},
        {"the laser bridge is another character's",
         [](TestBoard& b) {
             b("b")->tileOption = Waypoint::TileType::LaserBridge;
             b.globals("b").playerSpecificTile = 1;
         },
         walk, [](TestBoard& b) { b.globals("b").playerSpecificTile = 2; }, ""},
        {"another character's route runs over the middle tile", nothing, walk,
         [](TestBoard& b) { b.globals("b").playerPathUsing = 2; }, ""},
        {"another character stands on the middle tile", nothing, walk,
         [](TestBoard& b) { b.globals("b").playerUsing = 2; }, "s b/HopUp g/HopDown"},
        {"a lever on the middle tile stands up", nothing, walk,
         [](TestBoard& b) { b("b")->tileOption = Waypoint::TileType::Lever; },
         "s b/HopUp g/Walking"},
        {"the middle tile's option is destroyed", nothing, walk,
         [](TestBoard& b) { b.world().destroy(*b("b")); }, ""},
        {"the middle tile is destroyed", nothing, walk,
         [](TestBoard& b) { b.world().destroy(object(b, "b")); }, ""},
        {"a tile is built in the gap", [](TestBoard& b) { b.world().destroy(object(b, "b")); }, "",
         [](TestBoard& b) { newTile(b, Vec3(1, 0, 0)); }, "s ?/Walking g/Walking"},
        {"the middle tile's option takes the far tile's globals", nothing, walk,
         [](TestBoard& b) {
             b.globals("f").walkable = false;
             b("b")->globals = &b.globals("f");
         },
         ""},
    };
    for (const Row& r : rows) {
        TestBoard b(board(
            {tile("s", 0, 0, 0), tile("b", 1, 0, 0), tile("g", 2, 0, 0), tile("f", 1, 0, 6)}));
        r.setUp(b);
        ASSERT_EQ(b.findPath("s", "g", 1), r.before) << r.name;
        r.act(b);
        EXPECT_EQ(b.findPath("s", "g", 1), r.after) << r.name;
    }
}

// An option added to a tile the search has read takes part in the next search.
TEST(BoardView, AnOptionAddedToATileShowsInTheNextSearch) {
    TestBoard b(board({tile("s", 0, 0, 0), tile("b", 1, 0, 0), tile("f", 1, 0, 6)}));
    ASSERT_EQ(b.findPath("s", "f", 1), "");
    Waypoint& ladder = object(b, "b").addComponent<Waypoint>();
    ladder.tileOption = Waypoint::TileType::LadderBottom;
    ladder.offMeshLink = true;
    ladder.linkActive = true;
    ladder.linkedWaypoint = b("f");
    // The link is read from whichever option of the tile is expanded: the plain one, whose type
    // sets no move method.
    EXPECT_EQ(b.findPath("s", "f", 1), "s b/Walking f/Sitting");
}

// A ladder's link is followed by handle: a new target, or none, shows at once.
TEST(BoardView, ALinkRewrittenShowsInTheNextSearch) {
    const std::string ladder =
        "[{\"type\": \"LadderBottom\", \"link\": \"top\"}, {\"type\": \"Generic\"}]";
    TestBoard b(board({tile("s", 0, 0, 0, ladder),
                       tile("top", 0, 1, 1,
                            "[{\"type\": \"LadderTop\", \"link\": "
                            "\"s\"}]"),
                       tile("other", 3, 1, 1)}));
    ASSERT_EQ(b.findPath("s", "top", 1), "s top/LadderUp1");
    b("s")->linkedWaypoint = b("other");
    EXPECT_EQ(b.findPath("s", "top", 1), "");
    EXPECT_EQ(b.findPath("s", "other", 1), "s other/LadderUp1");
    b("s")->linkedWaypoint = nullptr;
    EXPECT_EQ(b.findPath("s", "other", 1), "");
}

TEST(BoardView, AChangeCostsOnlyTheRaysItCanReach) {
    TestBoard b(
        board({tile("s", 0, 0, 0), tile("b", 1, 0, 0), tile("g", 2, 0, 0), tile("far", 10, 0, 0)}));
    BoardView& view = b.pathfinder().board();
    const auto search = [&] {
        const uint64_t before = view.raysCast();
        EXPECT_EQ(b.findPath("s", "g", 1), "s b/Walking g/Walking");
        return view.raysCast() - before;
    };
    EXPECT_EQ(search(), 0u) << "the board was read when it loaded";
    EXPECT_EQ(search(), 0u) << "nothing changed";
    b("far")->transform().translate(Vec3(0, 0, 1));
    EXPECT_EQ(search(), 0u) << "a tile moved far away";
    b("g")->transform().translate(Vec3(0.001f, 0, 0));
    // The tile itself and its neighbour cast again; the start tile's rays stay out of reach.
    const uint64_t cast = search();
    EXPECT_GT(cast, 0u) << "a tile on the route moved";
    EXPECT_LT(cast, 12u) << "a tile on the route moved";
}

}  // namespace
}  // namespace sl::test
