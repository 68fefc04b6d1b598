// Scenes that come from a source rather than a scene file load by name like any scene.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Makes the scene "Made" of one object, and refuses "Faulty".
class FakeSource : public SceneSource {
public:
    // Faulty counts as present here and in names(), so its load gets as far as read() and fails
    // there rather than as an unknown scene.
    bool has(std::string_view name) const override { return name == "Made" || name == "Faulty"; }
    std::vector<std::string> names() const override { return {"Made", "Faulty"}; }
    bool read(std::string_view name, Json& scene, std::string& file, ReadError& error) override {
        // Set before the fault check, because the error needs the file name too.
        file = std::string(name) + ".fake";
        if (name == "Faulty") {
            // File, place and reason; the loader joins them with ": " into the message that the
            // last test compares in full.
            error = {file, "line 2", "a fault of the source's own format"};
            return false;
        }
        // The object's name differs from its id on purpose: the tests look it up by name.
        scene = Json::parse(R"({"objects": [{"id": "a", "name": "FromSource"}]})");
        return true;
    }
};

}  // namespace

TEST(SceneSource, ASourcesSceneLoadsByNameAndIsListed) {
    TestWorld tw(fixturesDir() + "/core");
    // The scene manager takes ownership of the source and uses it beside the scenes of the content
    // folder.
    tw->scenes().addSource(std::make_unique<FakeSource>());
    EXPECT_TRUE(tw->scenes().exists("Made"));
    EXPECT_FALSE(tw->scenes().exists("Unmade"));
    const auto names = tw->scenes().sceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Made"), names.end());
    EXPECT_EQ(tw->scenes().loadNow("Made"), "");
    EXPECT_EQ(tw->scenes().activeSceneName(), "Made");
    EXPECT_NE(tw->find("FromSource"), nullptr);
}

TEST(SceneSource, ASourcesSceneLoadsInTheBackground) {
    TestWorld tw(fixturesDir() + "/core");
    tw->scenes().addSource(std::make_unique<FakeSource>());
    auto op = tw->scenes().loadSceneAsync("Made");
    // The bound of five steps makes a load that never completes fail the test instead of hanging
    // it.
    for (int i = 0; i < 5 && !op->isDone(); ++i)
        tw.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(tw->find("FromSource"), nullptr);
}

// Made is loaded first so that there is a running scene to lose. The refusal must hand on the
// source's own message unchanged and keep both the active name and the object.
TEST(SceneSource, AFaultTheSourceReportsRefusesTheSceneAndTheRunningOneStays) {
    TestWorld tw(fixturesDir() + "/core");
    tw->scenes().addSource(std::make_unique<FakeSource>());
    ASSERT_EQ(tw->scenes().loadNow("Made"), "");
    EXPECT_EQ(tw->scenes().loadNow("Faulty"),
              "Faulty.fake: line 2: a fault of the source's own format");
    EXPECT_EQ(tw->scenes().activeSceneName(), "Made");
    EXPECT_NE(tw->find("FromSource"), nullptr);
}

}  // namespace sl::test
