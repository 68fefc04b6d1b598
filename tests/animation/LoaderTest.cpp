// Refusal of faulty controller and clip files: one message naming the file and the place.
#include <gtest/gtest.h>

#include "animation/AnimationFixture.h"
#include "platform/ContentPath.h"

namespace sl::test {
namespace {

// One controller file to load and the fragments its single log message must contain. The fragments
// are searched for one by one, so the message may order and join them as it likes.
struct BadFile {
    const char* controller;
    std::vector<std::string> mentions;
};

TEST(AnimatorLoader, FaultyFilesAreRefusedWithTheFileAndPlaceAndPlayNothing) {
    // Faults in a clip are reached through the controller that uses it, so the bad_field row asks
    // for both places: the state's clip entry in the controller and the track inside the clip
    // file.
    const std::vector<BadFile> cases = {
        {"animation/bad_state.controller.json",
         {"bad_state.controller.json", "layers[0].states[0].transitions[0].to", "\"Nowhere\""}},
        {"animation/bad_parameter.controller.json",
         {"bad_parameter.controller.json", "layers[0].anyState[0].conditions[0].parameter",
          "\"Gone\""}},
        {"animation/bad_default.controller.json",
         {"bad_default.controller.json", "layers[0].defaultState", "\"Missing\""}},
        {"animation/bad_field.controller.json",
         {"bad_field.controller.json", "layers[0].states[0].clip", "bad_field.clip.json",
          "tracks[0].field", "\"nothing\""}},
        {"animation/bad_property.controller.json",
         {"bad_property.clip.json", "tracks[0].property", "localPosition.w"}},
        {"animation/bad_method.controller.json",
         {"bad_method.clip.json", "events[0].method", "\"NoSuchMethod\""}},
        {"animation/bad_path.controller.json",
         {"bad_path.clip.json", "tracks[0].path", "\"Arm/Finger\"", "\"Robot\""}},
        {"animation/unsafe.controller.json",
         {"unsafe.controller.json", "layers[0].states[0].clip", "not a path inside"}},
        {"animation/bad_channel.controller.json",
         {"bad_channel.clip.json", "tracks[0].field", "anchoredPosition.z", ".x .y)"}},
        {"animation/bad_speed.controller.json",
         {"bad_speed.controller.json", "layers[0].states[0].speedParameter",
          "\"Back\" is not a float parameter"}},
        {"animation/none.controller.json", {"none.controller.json", "cannot be read"}},
        {"../fixtures/animation/walker.controller.json", {"not a path inside"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        // A new world for each case keeps the log empty at the start. With a shared one, the count
        // of one line below would fail from the second case on.
        AnimationWorld w;
        Robot r = w.robot(c.controller);
        // Two steps give a repeated load attempt the chance to log again, and a clip that was
        // wrongly accepted the time to move the arm.
        w.step(2, 0.1f);
        EXPECT_FALSE(r.anim->hasController());
        EXPECT_EQ(r.anim->currentStateName(), "");
        EXPECT_EQ(r.anim->layerCount(), 0);
        ASSERT_EQ(w->log().lines().size(), 1u) << w.logText();
        for (const auto& m : c.mentions)
            EXPECT_NE(w.logText().find(m), std::string::npos) << m;
        // The arm still at height zero shows that no track was applied, not even those a clip may
        // hold before its faulty entry.
        EXPECT_EQ(r.arm->transform().localPosition().y, 0.0f);
    }
}

// The test above covers one animator over several frames; here three animators in one world ask
// for the same faulty file, and the report must still be a single line.
TEST(AnimatorLoader, ARefusedFileIsReportedOnceForManyAnimators) {
    AnimationWorld w;
    for (int i = 0; i < 3; ++i)
        w.robot("animation/bad_state.controller.json");
    w.step(2, 0.1f);
    EXPECT_EQ(w.countLines("bad_state.controller.json"), 1);
}

// A path counts as inside only when it is relative, uses forward slashes, has no doubled slash and
// does not climb out. "a/../../b" starts inside but ends one level above the root, so checking the
// first part alone would not do.
TEST(AnimatorLoader, ContentPathsStayInsideTheContentFolder) {
    struct PathCase {
        const char* path;
        bool ok;
    };
    const std::vector<PathCase> cases = {
        {"animation/a.json", true}, {"a.json", true},     {"../a.json", false},
        {"/etc/passwd", false},     {"a/../../b", false}, {"a\\b.json", false},
        {"C:/a.json", false},       {"a//b.json", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isContentPath(c.path), c.ok) << c.path;
}

}  // namespace
}  // namespace sl::test
