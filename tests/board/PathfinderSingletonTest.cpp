// The search is one object that survives scene loads; a second one removes itself.
#include <gtest/gtest.h>

#include "board/Pathfinder.h"
#include "platform/SceneManager.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Loads an empty scene of that name, as a scene file would be.
void loadEmpty(TestWorld& w, const std::string& name) {
    ReadError error;
    ASSERT_TRUE(w->scenes().loadDocument(name, Json{{"objects", Json::array()}}, name, error))
        << error.message();
}

TEST(PathfinderSingleton, TheFirstStaysAcrossLoadsAndALaterOneDestroysItsObject) {
    TestWorld w;
    loadEmpty(w, "First");
    GameObject& first = w->createObject("Search");
    Pathfinder& kept = first.addComponent<Pathfinder>();
    EXPECT_EQ(Pathfinder::pathfinder.get(), &kept);
    EXPECT_EQ(first.scene(), &w->persistentScene());

    GameObject& second = w->createObject("Search again");
    second.addComponent<Pathfinder>();
    w.step();
    EXPECT_EQ(Pathfinder::pathfinder.get(), &kept);
    EXPECT_EQ(w->find("Search again"), nullptr);

    loadEmpty(w, "Second");
    w.step();
    EXPECT_EQ(Pathfinder::pathfinder.get(), &kept);
    EXPECT_FALSE(kept.destroyed());
}

TEST(PathfinderSingleton, TheInstanceReadsEmptyOnceItsWorldIsGone) {
    {
        TestWorld w;
        w->createObject("Search").addComponent<Pathfinder>();
        EXPECT_TRUE(Pathfinder::pathfinder);
    }
    EXPECT_FALSE(Pathfinder::pathfinder);
}

}  // namespace
}  // namespace sl::test
