// Frames rendered offscreen and checked as a viewer would see them.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkyRenderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Renders small fixture scenes through the offscreen GL backend and checks the pixels. Each test
// makes its own TestWorld; most pass it to render, which installs the backend, loads a scene,
// steps and reads the frame, and then use project to find where a world point lies in the picture.
// Tests that change the sample count or the scene before drawing go through the same steps
// themselves. Picture rows count from the bottom, while rectangles given to gui::label count from
// the top.
constexpr int kW = 320, kH = 240;

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
    }
    // Takes a new world and leaves the scene loaded in it, so the caller can still look up objects
    // and project their positions. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Picture render(TestWorld& tw, const std::string& scene) {
        useOffscreen(tw.world(), kW, kH);
        EXPECT_EQ(loadScene(tw.world(), scene), "");
        tw.step(2);
        Picture img;
        std::string error;
        EXPECT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
        return img;
    }
    Vec2 project(TestWorld& tw, const Vec3& p) {
        const Vec3 s = Camera::main(tw.world())->worldToScreenPoint(p);
        return {s.x, s.y};
    }
};

TEST_F(Screenshot, ObjectShowsItsColourWhereItProjects) {
    TestWorld tw(renderFixtures());
    const Picture img = render(tw, "RenderBasics");
    ASSERT_EQ(img.width, kW);
    const Vec3 ball = tw->find("Ball")->transform().position();
    const Vec2 at = project(tw, ball);
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.y, kH);
    // The centre of the ball projects into the middle of its outline, so this pixel shows its
    // surface and not the background.
    const uint8_t* px = img.at(int(at.x), int(at.y));
    EXPECT_GT(px[0], 150) << "red";
    EXPECT_LT(px[1], 90);
    EXPECT_LT(px[2], 90);
}

TEST_F(Screenshot, SkyRunsFromItsBottomColourToItsTopColour) {
    TestWorld tw(renderFixtures());
    const Picture img = render(tw, "RenderBasics");
    // Sky.json: _Color2 (top) #7fa7d6, _Color1 (bottom) #f6d7b8.
    const uint8_t* top = img.at(4, kH - 1);
    // Row 0 is the bottom of the picture, where _Color1 belongs.
    const uint8_t* bottom = img.at(4, 0);
    EXPECT_NEAR(top[0], 0x7f, 12);
    EXPECT_NEAR(top[2], 0xd6, 12);
    EXPECT_NEAR(bottom[0], 0xf6, 12);
    EXPECT_NEAR(bottom[2], 0xb8, 12);
    // Bluer towards the top all the way.
    EXPECT_GT(img.at(4, kH * 3 / 4)[2] - img.at(4, kH * 3 / 4)[0],
              img.at(4, kH / 4)[2] - img.at(4, kH / 4)[0]);
}

TEST_F(Screenshot, TileTopIsLighterThanItsFront) {
    TestWorld tw(renderFixtures());
    const Picture img = render(tw, "RenderBasics");
    const Vec3 tile = tw->find("Tile")->transform().position();
    const Vec2 top = project(tw, tile + Vec3(0, 0.5f, 0));
    const Vec2 front = project(tw, tile + Vec3(0, -0.1f, -0.7f));
    EXPECT_GT(luminance(img.at(int(top.x), int(top.y))),
              luminance(img.at(int(front.x), int(front.y))) + 30);
}

TEST_F(Screenshot, InterfaceTextIsDrawnInItsRectangle) {
    TestWorld tw(renderFixtures());
    const Picture img = render(tw, "InterfaceBasics");
    const Rect r = tw->find("Title")->getComponent<RectTransform>()->screenRect();
    int inside = 0, outside = 0;
    // Only the left half of the columns is searched. White outside the rectangle counts as stray
    // in the upper half alone; in the lower half it is passed over.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW / 2; ++x) {
            const uint8_t* p = img.at(x, y);
            const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            if (!white) continue;
            // Adding a half tests the centre of the pixel: column 10 is tested at 10.5, so a
            // rectangle ending at 10 does not claim it.
            if (r.contains({float(x) + 0.5f, float(y) + 0.5f}))
                ++inside;
            else if (y > kH / 2)
                ++outside;  // the upper half holds nothing else white
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

// The one name selects both the scene to load and the reference picture to compare with.
struct ReferenceCase {
    const char* scene;
};

// Screenshot already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class ReferencePicture : public Screenshot, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencePicture, MatchesItsReferenceWithinTolerance) {
    TestWorld tw(renderFixtures());
    const Picture img = render(tw, GetParam().scene);
    std::string error;
    // A channel may be off by 24 of 255 levels, and fewer than 768 of the 76800 pixels may be off
    // by more.
    const double share = differsFromReference(img, GetParam().scene, 24, error);
    EXPECT_EQ(error, "");
    EXPECT_LT(share, 0.01) << "share of pixels that differ";
}

// The last argument names each case after its scene in the test output. Such names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePicture,
                         ::testing::Values(ReferenceCase{"RenderBasics"},
                                           ReferenceCase{"InterfaceBasics"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Draws a frame-time style label from the interface pass, as the camera overlay does.
class OverlayLabel : public Component {
public:
    void onInterface() override {
        // The label spans the full width and the top 24 pixels, which is the band the test counts
        // in.
        const int w = world().input().screenWidth();
        gui::label(world(), {0, 0, float(w), 24}, "16.7 ms (60 fps)", {20, {0, 1, 0, 1}});
    }
};

TEST_F(Screenshot, ImmediateLabelIsDrawnAtTheTopLeftOfTheScreen) {
    TestWorld tw(renderFixtures(), [](Registry& r) { r.component<OverlayLabel>("OverlayLabel"); });
    // Does not use render, as the overlay object has to be added between loading the scene and the
    // steps that draw it.
    useOffscreen(tw.world(), kW, kH);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    tw->createObject("Overlay").addComponent<OverlayLabel>();
    tw.step(2);
    Picture img;
    std::string error;
    ASSERT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
    int top = 0, below = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = img.at(x, y);
            if (!(p[1] > 180 && p[0] < 120 && p[2] < 120)) continue;
            // The label's rectangle runs from 0 to 24 below the top edge, which in picture rows is
            // 216 to 239.
            if (y >= kH - 24)
                ++top;
            else
                ++below;
        }
    EXPECT_GT(top, 40);
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A white card turned on a black ground: with several samples a pixel that its slanted edges
// cross takes a share of both; with one it is either.
TEST_F(Screenshot, EdgesAreSmoothedByMultisampling) {
    struct Case {
        int samples;
        bool smooth;
    };
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        // Each sample count gets a new world and backend, so nothing carries over from the run
        // before.
        TestWorld tw(renderFixtures());
        useOffscreen(tw.world(), kW, kH, c.samples);
        ASSERT_EQ(loadScene(tw.world(), "EdgeBasics"), "");
        tw.step(2);
        // Asks the backend what it really uses, so a fall back to one sample shows here and not
        // just as odd pixel counts.
        EXPECT_EQ(tw->system<RenderSystem>().backend()->samples() > 1, c.smooth) << c.samples;
        Picture img;
        std::string error;
        ASSERT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
        int full = 0, between = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float l = luminance(img.at(x, y));
                // Card pixels are near 255 and ground pixels near 0, while an even mix of the two
                // is about 128. Values from 180 to 200 count as neither, which keeps the two
                // groups apart.
                if (l > 200) ++full;
                if (l > 25 && l < 180) ++between;
            }
        ASSERT_GT(full, 1000) << "the card is drawn";
        if (c.smooth)
            EXPECT_GT(between, 200) << "edge pixels blend card and ground";
        else
            EXPECT_EQ(between, 0);
    }
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A red pillar reaching down from above the fade height to well below it.
TEST_F(Screenshot, SceneryBelowTheFadeHeightMeltsIntoTheSkyBehindIt) {
    // The run without a fade is the control: it shows that the pillar does reach down to the deep
    // point, so its absence in the other run is due to the fade.
    for (const bool fade : {true, false}) {
        TestWorld tw(renderFixtures());
        useOffscreen(tw.world(), kW, kH);
        ASSERT_EQ(loadScene(tw.world(), "FadeBasics"), "");
        // The camera comes with the scene, so this has to follow the load, and it has to precede
        // the steps for the frame to show it.
        if (!fade) tw->find("Main Camera")->getComponent<SkyRenderer>()->fadeDepth = 0;
        tw.step(2);
        Picture img;
        std::string error;
        ASSERT_TRUE(readFrame(tw->system<RenderSystem>(), img, error)) << error;
        const Vec2 top = project(tw, {0, 1.5f, -0.1f});
        const Vec2 deep = project(tw, {0, -3.6f, -0.1f});
        // Differs from the deep point only in x, which takes it clear of the pillar.
        const Vec2 beside = project(tw, {2.5f, -3.6f, -0.1f});  // the sky on the same row
        ASSERT_GT(top.y, deep.y);
        // The points are used as pixel indices below, so a camera change that moves one off the
        // picture has to stop the test here.
        for (const Vec2& p : {top, deep, beside})
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < kW && p.y < kH) << p.x << ", " << p.y;
        const uint8_t* t = img.at(int(top.x), int(top.y));
        const uint8_t* d = img.at(int(deep.x), int(deep.y));
        const uint8_t* s = img.at(int(beside.x), int(beside.y));
        EXPECT_GT(t[0], 150) << "red above the fade";
        EXPECT_LT(t[1], 60);
        if (fade) {
            // The sky changes colour with height, so the pillar is compared with the sky at its
            // own level and not with a fixed colour.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(d[k], s[k], 6) << "channel " << k << " deep in the fade is the sky";
        } else {
            EXPECT_GT(d[0], 150) << "red all the way down without a fade";
            EXPECT_LT(d[1], 60);
        }
    }
}

}  // namespace
}  // namespace sl::test
