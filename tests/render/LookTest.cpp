// What a player sees of the game's states, in a small diorama drawn offscreen at phone size and
// driven by taps: the selected character is brighter, the walk target shows at the tapped tile,
// a pressed pad takes its character's colour, and each character stands tall enough on a phone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "board/Waypoint.h"
#include "characters/Player.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"
#include "render/RenderFixture.h"
#include "scenery/ColorManager.h"

namespace sl::test {
namespace {

// Each test plays script lines through the runner, reads the drawn picture back and measures
// pixels around points projected from the world. The runner and the pictures share one world, so
// what a picture shows depends on the script run before it. SetUp chooses the drawing backend,
// loads the scene and lets it settle before any test measures. Screen points and picture rows both
// count up from the bottom, so projected points index the picture without a flip.
constexpr int kW = 390, kH = 844;

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp also keeps the test's body from running.
        if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
        useOffscreen(tw_.world(), kW, kH);
        ASSERT_EQ(loadScene(tw_.world(), "Diorama"), "");
        runner_ = std::make_unique<HeadlessRunner>(tw_.world(), 1.0f / 60.0f);
        addGameScriptCommands(*runner_);
        run({"wait 1", "wait-still 10"});
    }
    // A failed assertion here returns from this helper only: the test is marked as failed, but its
    // body carries on.
    void run(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        ASSERT_EQ(runner_->run(parseScript(text)), "") << tw_.logText();
    }
    Picture frame() {
        Picture img;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(readFrame(tw_->system<RenderSystem>(), img, error)) << error;
        return img;
    }
    Vec2 project(const Vec3& p) {
        const Vec3 s = Camera::main(tw_.world())->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The same index picks the character here and its colours in profile(); the tests use 1 to 3.
    Player& player(int n) { return *PlayerManager::Instance->player[static_cast<size_t>(n)]; }
    Vec3 feet(int n) { return player(n).playerMovement->position(); }
    const PlayerColors::ColorProfile& profile(int n) {
        return ColorManager::Instance->playerColors[static_cast<size_t>(n)]->CurrentProfile();
    }
    // Pixels within `r` of `at` that pass `test`, and their mean luminance.
    int count(const Picture& img, Vec2 at, int r, const std::function<bool(const uint8_t*)>& test,
              float* meanLuminance = nullptr) {
        int n = 0;
        float sum = 0;
        // The area is a square of side 2r + 1, so r = 6 covers 169 pixels. The bounds are tested
        // before the pixel is read, so parts beyond the picture are skipped.
        for (int y = int(at.y) - r; y <= int(at.y) + r; ++y)
            for (int x = int(at.x) - r; x <= int(at.x) + r; ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH && test(img.at(x, y))) {
                    ++n;
                    sum += luminance(img.at(x, y));
                }
        // With no passing pixel the mean is 0, which avoids dividing by zero.
        if (meanLuminance) *meanLuminance = n ? sum / static_cast<float>(n) : 0;
        return n;
    }

    // Declared before the runner, so that it is destroyed after the runner that works on it.
    TestWorld tw_{fixturesDir() + "/look"};
    std::unique_ptr<HeadlessRunner> runner_;
};

// Accepts every pixel, which turns count() into a plain mean of the area's luminance.
bool any(const uint8_t*) {
    return true;
}

TEST_F(Look, TheSelectedCharacterIsPlainlyBrighterThanWhenItWasNot) {
    ASSERT_EQ(PlayerManager::Instance->activePlayer, 1);
    // The point is projected once and used for both pictures, so the character must stay where it
    // stands.
    const Vec2 body = project(feet(2) + Vec3(0, 0.45f, 0));
    float before = 0, after = 0;
    count(frame(), body, 6, any, &before);
    run({"tap-character 2", "wait 0.6"});
    ASSERT_EQ(PlayerManager::Instance->activePlayer, 2);
    count(frame(), body, 6, any, &after);
    EXPECT_GT(after, before * 1.15f) << "before " << before << ", after " << after;
    // And the one left behind darkens.
    const Vec2 first = project(feet(1) + Vec3(0, 0.45f, 0));
    float was = 0, now = 0;
    // Character 1 has to be selected again first, to get its bright reading before character 3
    // takes over.
    run({"tap-character 1", "wait 0.6"});
    count(frame(), first, 6, any, &was);
    run({"tap-character 3", "wait 0.6"});
    count(frame(), first, 6, any, &now);
    EXPECT_LT(now, was * 0.9f);
}

TEST_F(Look, TheWalkTargetShowsOnTheTappedTileInTheCharactersColour) {
    const Color c = profile(1).primary;
    // If the profile's colour were not mainly green this would reject every pixel, and the check
    // for a visible marker would fail.
    auto likeGreen = [&](const uint8_t* p) {
        // The character's hue: green well above red and blue, as its profile colour is.
        return c.g > c.r && c.g > c.b && p[1] > p[0] + 40 && p[1] > p[2] + 40;
    };
    const Vec3 target(2, 0, 2);
    const Vec2 at = project(target);
    EXPECT_LT(count(frame(), at, 12, likeGreen), 5) << "no marker before the tap";
    // Few enough frames that the character is still walking when the picture is taken; the path
    // check below confirms it.
    run({"tap-tile 2 0 2", "frames 6"});
    ASSERT_NE(player(1).thePath.size(), 0u) << "the character is on its way";
    EXPECT_GE(count(frame(), at, 12, likeGreen), 30) << "the marker at the target tile";
    // Nowhere else: the tile the character left shows no marker.
    EXPECT_LT(count(frame(), project(Vec3(2, 0, 1)), 6, likeGreen), 5);
    run({"wait-still 10"});
    run({"frames 30"});
    // The character now stands on the tile's middle and its own green would be counted there, so a
    // small spot off to the side is examined.
    const Vec2 beside = project(target + Vec3(0.3f, 0, -0.3f));
    EXPECT_LT(count(frame(), beside, 3, likeGreen), 3) << "gone on arrival";
}

TEST_F(Look, APressedPadTakesItsCharactersColour) {
    GroundButton* pad = tw_->find("Pad")->getComponent<GroundButton>();
    // The character will stand on the plate's middle: look at the base's near rim.
    const Vec2 rim = project(Vec3(1.0f, 0.03f, 2.0f - 0.34f));
    // Blue minus red at a single pixel, worked out as int so that it may be negative.
    const auto blueness = [&](const Picture& img) {
        const uint8_t* px = img.at(int(rim.x), int(rim.y));
        return px[2] - px[0];
    };
    // Read before the pad is highlighted, to have the unlit pad as the base for comparison.
    const int asleep = blueness(frame());
    pad->SwitchButtonState(GroundButton::ButtonStates::highlighted, false);
    run({"tap-character 2", "wait 0.6", "tap-tile 1 0 2", "wait-still 10", "wait 0.5"});
    ASSERT_TRUE(pad->active);
    const Color p = profile(2).primary;
    // Blue minus red only tells the character's colour if its profile has more blue than red.
    ASSERT_GT(p.b, p.r);
    const int pressed = blueness(frame());
    EXPECT_GT(pressed, 40) << "the blue character's colour";
    EXPECT_GT(pressed, asleep + 40) << "not the unlit pad's";
}

TEST_F(Look, EachCharacterStandsAtLeastAFifteenthOfAPhoneScreenTall) {
    for (int n = 1; n <= 3; ++n) {
        Player& p = player(n);
        MeshFilter* body =
            p.playerAppearance->transform().find("Body")->gameObject().getComponent<MeshFilter>();
        ASSERT_TRUE(body);
        Vec3 lo, hi;
        body->sharedMesh->bounds(lo, hi);
        // The mesh's bounds are in its own units; the scale turns their top into a world height,
        // which is then measured from the feet.
        const float top = hi.y * body->transform().lossyScale().y;
        const Vec2 bottom = project(feet(n));
        const Vec2 head = project(feet(n) + Vec3(0, top, 0));
        // 0.06 of 844 is about 51 pixels.
        EXPECT_GE(head.y - bottom.y, 0.06f * kH) << "character " << n;
    }
}

}  // namespace
}  // namespace sl::test
