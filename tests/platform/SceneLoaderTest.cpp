/*
 * Loads scenes written as JSON into a temporary content folder and checks the error string, the
 * log and the resulting world. An empty string from loadNow means the scene loaded; otherwise the
 * string is the fault message. Faulty scenes share one parameterised test driven by a table, so a
 * new fault needs only a new row. The other tests check that good fields reach their objects, that
 * a refused scene leaves the running one alone, and that a background load waits for permission to
 * activate.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Recorders.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// A content folder with the core fixture's project and prefab plus one scene written by the test.
std::string contentWith(const std::string& scene) {
    const std::string dir = makeTempDir("sl-content");
    files::makeDirectories(dir + "/scenes");
    files::makeDirectories(dir + "/prefabs");
    std::string text;
    files::readFile(fixturesDir() + "/core/project.json", text);
    files::writeAtomically(dir + "/project.json", text);
    files::readFile(fixturesDir() + "/core/prefabs/thing.json", text);
    files::writeAtomically(dir + "/prefabs/thing.json", text);
    // The file's base name is the name a scene is loaded by, so tests ask for this one as "Case".
    files::writeAtomically(dir + "/scenes/Case.json", scene);
    return dir;
}

// One faulty scene and what its message must say. The members point to string literals, so a row
// can be copied into the test parameters and stays valid for the whole run.
struct Case {
    const char* name;
    const char* scene;
    const char* path;    // JSON path the message must name
    const char* reason;  // words the message must contain
};

// Paths count from zero and name the place at fault: a repeated id is blamed on the second object,
// objects[1], and a reference to an object without the wanted component is blamed on the referring
// field, not on the object it names. A fault in a prefab override is reported by its path in the
// scene through the override's keys, not by a place in the prefab file.
const Case kCases[] = {
    {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
     "objects[0].components[0]", "unknown component type \"Nope\""},
    {"unknown field", R"({"objects": [{"components": [{"type": "Recorder", "colour": 1}]}]})",
     "objects[0].components[0].colour", "unknown field of Recorder"},
    {"wrong value type", R"({"objects": [{"components": [{"type": "Recorder", "value": "x"}]}]})",
     "objects[0].components[0].value", "expected a whole number"},
    {"dangling reference",
     R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "target": "ghost"}]}]})",
     "objects[0].components[0].target", "dangling reference to \"ghost\""},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "objects[1]",
     "duplicate id \"a\""},
    {"unknown object key", R"({"objects": [{"id": "a", "colour": 3}]})", "objects[0].colour",
     "unknown key"},
    {"unknown layer", R"({"objects": [{"layer": "Lava"}]})", "objects[0].layer",
     "unknown layer \"Lava\""},
    {"wrong component in reference",
     R"({"objects": [{"id": "a"}, {"components": [{"type": "Recorder", "friend": {"id": "a", "component": "Recorder"}}]}]})",
     "objects[1].components[0].friend", "has no Recorder"},
    {"fault inside a prefab override",
     R"({"objects": [{"prefab": "thing", "id": "p", "overrides": {"inner": {"components": {"Recorder": {"value": 1.5}}}}}]})",
     "objects[0].overrides.inner.components.Recorder.value", "expected a whole number"},
    {"override of a missing inner object",
     R"({"objects": [{"prefab": "thing", "id": "p", "overrides": {"nothere": {"active": false}}}]})",
     "objects[0].overrides.nothere", "no object with this id"},
    {"missing prefab", R"({"objects": [{"prefab": "ghost"}]})", "objects[0].prefab",
     "cannot be read"},
    {"not json", R"({"objects": [)", "", "not valid JSON"},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Case. Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LoaderFaultMessages : public ::testing::TestWithParam<Case> {};

// File, path and reason are matched as substrings, so the wording around them may change freely.
// The last three checks show that a refused scene leaves nothing behind: no loaded scene, no
// Recorder even among inactive objects, and no creation in the log, which would also betray an
// object that was made and then taken down again.
TEST_P(LoaderFaultMessages, NameFilePathAndReasonAndLoadNothing) {
    const Case& c = GetParam();
    const std::string dir = contentWith(c.scene);
    TestWorld tw(dir, registerRecorders);
    const std::string error = tw->scenes().loadNow("Case");
    EXPECT_NE(error.find(dir + "/scenes/Case.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(tw->loadedScene(), nullptr);
    EXPECT_EQ(tw->findObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(tw.logText().find(":create"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderFaultMessages, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "unknown type" becomes "unknown_type". Row names must still differ
                             // after this replacement, as duplicate test names are rejected.
                             std::string n = info.param.name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char may hold.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Loading has to find the fault in Case before it tears down Second; otherwise the player would be
// left with no scene at all. Both the active name and an object of Second are checked, since
// either could survive alone.
TEST(SceneLoader, FaultyNextSceneLeavesTheRunningOneInPlace) {
    const std::string dir = contentWith(R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    TestWorld tw(dir, registerRecorders);
    std::string text;
    // The temporary folder holds only Case, so the good scene is copied in from the fixture.
    files::readFile(fixturesDir() + "/core/scenes/Second.json", text);
    files::writeAtomically(dir + "/scenes/Second.json", text);
    ASSERT_EQ(tw->scenes().loadNow("Second"), "");
    EXPECT_FALSE(tw->scenes().loadNow("Case").empty());
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    EXPECT_NE(tw->find("plain"), nullptr);
}

TEST(SceneLoader, FieldsOfEveryKindRead) {
    const std::string dir = contentWith(R"({"objects": [{"id": "a", "tag": "MainCamera",
        "active": false, "scale": [2, 2, 2],
        "components": [{"type": "Recorder", "enabled": false, "label": "x", "value": 3,
                        "amount": 0.5, "target": "a"}]}]})");
    TestWorld tw(dir, registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("Case"), "");
    // The object is inactive and its component disabled, so the search needs true to include them.
    auto* r = tw->findObjectOfType<Recorder>(true);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->enabled());
    EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_EQ(r->gameObject().tag(), "MainCamera");
    EXPECT_EQ(r->value, 3);
    EXPECT_FLOAT_EQ(r->amount, 0.5f);
    // The target is the very object that owns the component, so an id has to resolve even when it
    // refers back to its own object.
    EXPECT_EQ(r->target.get(), &r->gameObject());
    EXPECT_EQ(r->gameObject().transform().localScale(), Vec3(2, 2, 2));
}

TEST(SceneManager, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld tw(fixturesDir() + "/core", registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("Second"), "");
    auto op = tw->scenes().loadSceneAsync(0);
    // Set before the first step, because a load that is allowed to activate could finish during
    // the steps below.
    op->allowSceneActivation = false;
    EXPECT_LT(op->progress(), 0.9f);
    // Five steps are enough to finish the loading part. Progress then stands at 0.9 and Second
    // stays active for as long as activation is withheld.
    tw.step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    op->allowSceneActivation = true;
    // One step after permission is given, the switch is complete: progress goes from 0.9 to 1 and
    // build index 0, which is First, becomes active.
    tw.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(tw->scenes().activeSceneName(), "First");
    EXPECT_EQ(tw->scenes().activeBuildIndex(), 0);
}

// Both ways of naming a scene, by name and by build index, report failure through the return value
// instead of throwing, and the log repeats the name that was asked for.
TEST(SceneManager, UnknownSceneIsLoggedAndIgnored) {
    TestWorld tw(fixturesDir() + "/core", registerRecorders);
    EXPECT_FALSE(tw->scenes().loadScene("Nowhere"));
    EXPECT_FALSE(tw->scenes().loadScene(7));
    EXPECT_NE(tw.logText().find("Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
