// The mechanisms level rendered offscreen in a portrait frame, at its start and entered past its
// mechanisms' stage (lever pulled, lamps lit, gate up, laser closed), each against its reference.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

constexpr int kW = 270, kH = 480;

// Regenerate with SL_UPDATE_REFERENCES=1 when the look changes on purpose (README).
TEST(MechanismsPicture, MatchesItsReferencesAtTheStartAndSolved) {
    std::string why;
    if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
    struct Case {
        int checkpoint;
        const char* reference;
    };
    for (const Case c : {Case{1, "Mechanisms"}, Case{2, "MechanismsSolved"}}) {
        TestWorld tw;
        useOffscreen(tw.world(), kW, kH);
        tw->launch().checkpoint = c.checkpoint;
        ASSERT_EQ(loadScene(tw.world(), "Mechanisms"), "");
        tw.step(90);
        Picture img;
        std::string error;
        ASSERT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
        const double share = differsFromReference(img, c.reference, 24, error);
        EXPECT_TRUE(error.empty()) << c.reference << ": " << error;
        EXPECT_LT(share, 0.01) << c.reference << ": " << share * 100 << "% of the pixels differ";
    }
}

}  // namespace
}  // namespace sl::test
