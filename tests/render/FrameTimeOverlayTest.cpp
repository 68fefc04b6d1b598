// The engine's frame-time overlay (--fps) shows as green text in the top left corner only.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/ui/FrameTimeOverlay.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

TEST(FrameTimeOverlay, DrawsGreenFrameTimesInTheTopLeftCorner) {
    std::string why;
    if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
    constexpr int w = 320, h = 480;
    TestWorld tw(renderFixtures());
    useOffscreen(tw.world(), w, h);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    tw->system<FrameTimeOverlay>();
    tw.step(3);
    Picture img;
    std::string error;
    ASSERT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
    // The label is 2 % of the screen's height tall, from the top.
    const int label = 2 * h / 100;
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img.at(x, y);
            if (!(p[1] > 180 && p[0] < 120 && p[2] < 120)) continue;
            (y >= h - label - 1 && x < w / 2 ? inside : outside)++;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace sl::test
