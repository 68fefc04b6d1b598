// Interface layout, hit tests and controls, without a GPU.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Loads a small interface scene into a fresh world for each test, at twice the canvas's reference
// size, and drives it by simulated mouse and touch input. Input is queued on the world and a step
// follows it before a test looks at the widgets. Because the play button's binding changes the
// volume slider, the slider's value also shows whether a click got through.
class Interface : public ::testing::Test {
protected:
    void SetUp() override {
        tw_ = std::make_unique<TestWorld>(renderFixtures());
        (*tw_)->input().setScreenSize(640, 480);  // twice the canvas's reference resolution
        ASSERT_EQ(loadScene(tw_->world(), "InterfaceBasics"), "");
        tw_->step();
    }
    // Dereferences both lookups unchecked, so the name must exist in the scene and carry a
    // RectTransform.
    RectTransform& rect(const char* name) {
        return *(*tw_)->find(name)->getComponent<RectTransform>();
    }
    // Press and release each get their own step, so the interface meets them as two separate
    // events.
    void tap(Vec2 at) {
        (*tw_)->input().mouseDown(at);
        tw_->step();
        (*tw_)->input().mouseUp(at);
        tw_->step();
    }
    std::unique_ptr<TestWorld> tw_;
};

struct RectCase {
    const char* name;
    Rect expected;  // screen pixels at 640 x 480 (canvas scale 2)
};

// Rectangles are x, y, width, height with y counted up from the bottom. The button ends at 440 +
// 160 = 600, which is 10 units (20 pixels) inside the panel's right edge at 620.
TEST_F(Interface, AnchorsPivotsAndReferenceResolutionPlaceRectangles) {
    const RectCase cases[] = {
        {"Panel", {20, 20, 600, 120}},       // stretched along the bottom, 10 units up
        {"PlayButton", {440, 40, 160, 80}},  // right middle of the panel, pivot right
        {"Title", {20, 380, 400, 80}},       // top left, pivot top left
        {"Fill", {40, 60, 160, 40}},         // half of the slider (value 0.5)
    };
    for (const auto& c : cases) {
        const Rect r = rect(c.name).screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.name;
        EXPECT_NEAR(r.width, c.expected.width, 0.01) << c.name;
        EXPECT_NEAR(r.height, c.expected.height, 0.01) << c.name;
    }
}

TEST_F(Interface, HitTestListsWidgetsUnderAPointTopFirst) {
    UiSystem& ui = (*tw_)->system<UiSystem>();
    std::vector<std::string> names;
    for (GameObject* o : ui.raycastAll({500, 80}))
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"PlayButton", "Panel"}));
    // The fill does not take hits: the slider and the panel do.
    names.clear();
    for (GameObject* o : ui.raycastAll({60, 80}))
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Volume", "Panel"}));
    // This point lies above the panel, which ends at y 140, and below the title, which starts at
    // 380.
    EXPECT_TRUE(ui.raycastAll({320, 300}).empty());
}

TEST_F(Interface, ButtonTapCallsItsBindingAndSelectsIt) {
    Slider* s = (*tw_)->find("Volume")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    tap({500, 80});
    // The scene starts the slider at 0.5, so 0.25 can only come from the button's binding.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_EQ((*tw_)->system<UiSystem>().selected(),
              (*tw_)->find("PlayButton")->getComponent<Button>());
}

// The press lands on the button but the release at (320, 300) is over no widget, so the slider
// must keep its value.
TEST_F(Interface, ReleaseOutsideTheButtonDoesNotClick) {
    Slider* s = (*tw_)->find("Volume")->getComponent<Slider>();
    (*tw_)->input().mouseDown({500, 80});
    tw_->step();
    (*tw_)->input().mouseMove({320, 300});
    (*tw_)->input().mouseUp({320, 300});
    tw_->step();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

TEST_F(Interface, NonInteractableButtonIgnoresTaps) {
    (*tw_)->find("PlayButton")->getComponent<Button>()->interactable = false;
    tap({500, 80});
    EXPECT_FLOAT_EQ((*tw_)->find("Volume")->getComponent<Slider>()->value(), 0.5f);
}

TEST_F(Interface, SliderFollowsATouchDragAndMovesItsFill) {
    Slider* s = (*tw_)->find("Volume")->getComponent<Slider>();
    (*tw_)->input().touchDown(0, {40, 80});  // left end: 0
    tw_->step();
    EXPECT_NEAR(s->value(), 0.0f, 1e-4);
    (*tw_)->input().touchMove(0, {280, 80});  // 3/4 along the 320 pixels from x 40
    // (280 - 40) / 320 = 0.75.
    tw_->step();
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    (*tw_)->input().touchMove(0, {900, 80});  // past the end: clamped
    tw_->step();
    EXPECT_NEAR(s->value(), 1.0f, 1e-4);
    (*tw_)->input().touchUp(0, {900, 80});
    tw_->step();
    // Twice the 160 pixels the fill has at value 0.5.
    EXPECT_NEAR(rect("Fill").screenRect().width, 320, 0.01);
}

// The second tap proves that the toggle flips back, rather than only switching off.
TEST_F(Interface, ToggleFlipsAndHidesItsCheck) {
    Toggle* t = (*tw_)->find("Mute")->getComponent<Toggle>();
    ASSERT_TRUE(t->isOn());
    tap({600, 440});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE((*tw_)->find("Mute")->child(0).activeSelf());
    tap({600, 440});
    EXPECT_TRUE(t->isOn());
}

}  // namespace
}  // namespace sl::test
