// The sandbox level rendered offscreen in a portrait frame and checked as a player sees it: the
// three characters in their colours where they stand, the sky, and lit tile tops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "board/Waypoint.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Draws the Sandbox level anew for each test and examines the picture at places computed from the
// world. SetUp installs the offscreen backend, loads the level, steps it and reads the frame into
// img_, or skips the test when there is no GL. The tests then ask the main camera where an object
// lands on the screen and read the pixels there. Rows count from the bottom, so kH - 1 is the top
// one.
constexpr int kW = 270, kH = 480;

class SandboxPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
        useOffscreen(tw_.world(), kW, kH);
        ASSERT_EQ(loadScene(tw_.world(), "Sandbox"), "");
        tw_.step(10);
        std::string error;
        ASSERT_TRUE(readFrame(tw_->system<RenderSystem>(), img_, error)) << error;
        ASSERT_EQ(img_.width, kW);
        ASSERT_EQ(img_.height, kH);
        // Setting SL_SANDBOX_PICTURE to a path saves the frame there for a look by eye; a failed
        // write does not fail the test.
        if (const char* out = std::getenv("SL_SANDBOX_PICTURE")) writePng(out, img_, error);
    }
    Vec2 project(const Vec3& p) {
        const Vec3 s = Camera::main(tw_.world())->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    // Pixels within `r` of `at` that pass `test`.
    int countNear(const Vec2& at, int r, const std::function<bool(const uint8_t*)>& test) {
        int n = 0;
        // The square has sides of 2r + 1 pixels, 81 in all for r = 4; the parts beyond the picture
        // are skipped.
        for (int y = int(at.y) - r; y <= int(at.y) + r; ++y)
            for (int x = int(at.x) - r; x <= int(at.x) + r; ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH && test(img_.at(x, y))) ++n;
        return n;
    }

    TestWorld tw_;
    Picture img_;
};

TEST_F(SandboxPicture, EachCharacterShowsItsColourWhereItStands) {
    struct Case {
        int player;
        const char* colour;
        std::function<bool(const uint8_t*)> matches;
    };
    // Channels are compared with one another, which leaves room for shading: (60, 160, 70) is
    // green, as 160 exceeds both 110 and 120.
    const Case cases[] = {
        {1, "green", [](const uint8_t* p) { return p[1] > p[0] + 50 && p[1] > p[2] + 50; }},
        {2, "blue", [](const uint8_t* p) { return p[2] > p[0] + 70 && p[2] > p[1] + 30; }},
        {3, "orange",
         [](const uint8_t* p) { return p[0] > 160 && p[0] > p[1] + 30 && p[1] > p[2] + 40; }},
    };
    for (const Case& c : cases) {
        Player* player = PlayerManager::Instance->player[static_cast<size_t>(c.player)].get();
        ASSERT_NE(player, nullptr);
        const Vec3 feet = player->playerMovement->position();
        const Vec2 at = project(feet + Vec3(0, 0.5f, 0));
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, kW);
        ASSERT_GT(at.y, 0);
        ASSERT_LT(at.y, kH);
        EXPECT_GE(countNear(at, 4, c.matches), 8) << c.colour << " character " << c.player;
        // And nowhere near the other two.
        for (const Case& other : cases) {
            if (other.player == c.player) continue;
            // The smaller square holds 25 pixels, of which at most 2 may pass for another
            // character's colour.
            EXPECT_LT(countNear(at, 2, other.matches), 3)
                << other.colour << " at character " << c.player;
        }
    }
}

TEST_F(SandboxPicture, SkyFillsTheTopBluerUpwards) {
    // Sky.json: _Color2 (top) #7fa7d6 over _Color1 (bottom) #f6d7b8.
    const uint8_t* top = img_.at(4, kH - 1);
    EXPECT_NEAR(top[0], 0x7f, 20);
    EXPECT_NEAR(top[1], 0xa7, 20);
    EXPECT_NEAR(top[2], 0xd6, 20);
    const uint8_t* lower = img_.at(4, kH - 40);
    // Blue minus red is 87 for the top colour and -62 for the bottom one, so it has to grow
    // upwards.
    EXPECT_GT(top[2] - top[0], lower[2] - lower[0]);
}

TEST_F(SandboxPicture, RaisedTileTopIsLighterThanItsFront) {
    const Vec3 tile = tw_->find("r1_0")->transform().position();
    const Vec2 top = project(tile + Vec3(0, 0, 0.1f));
    const Vec2 front = project(tile + Vec3(0, -0.6f, -0.49f));
    // Both points must be apart in the picture, or the comparison below would not be between two
    // faces.
    ASSERT_GT(top.y, front.y + 2) << "the front face shows below the top";
    EXPECT_GT(luminance(img_.at(int(top.x), int(top.y))),
              luminance(img_.at(int(front.x), int(front.y))) + 30);
}

// Regenerate with SL_UPDATE_REFERENCES=1 when the look changes on purpose (README).
TEST_F(SandboxPicture, MatchesItsReferenceWithinTolerance) {
    std::string error;
    const double share = differsFromReference(img_, "Sandbox", 24, error);
    EXPECT_TRUE(error.empty()) << error;
    // One percent of 270 by 480 is 1296 pixels.
    EXPECT_LT(share, 0.01) << share * 100 << "% of the pixels differ";
}

}  // namespace
}  // namespace sl::test
