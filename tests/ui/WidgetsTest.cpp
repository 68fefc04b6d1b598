// Canvas groups (fading and switching screens) and drag areas, through the pointer as a finger
// would use them.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Records drag callbacks as text in arrival order, so one vector comparison checks kind, position
// and sequence together, including callbacks that should not have come.
class DragProbe : public Component {
public:
    std::vector<std::string> seen;
    void Begin() { record("begin"); }
    void Move() { record("drag"); }
    void End() { record("end"); }

private:
    void record(const std::string& what) {
        // The position is looked up at callback time on the same object, so the probe must share
        // its GameObject with a DragArea. The casts drop fractions: 150.9 would be recorded as
        // 150.
        const Vec2 p = getComponent<DragArea>()->pointer();
        seen.push_back(what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(p.y)));
    }
};

// A UiCall names its method by string, so the names registered here must match those the drag test
// binds.
void registerProbe(Registry& r) {
    r.component<DragProbe>("DragProbe")
        .method("Begin", &DragProbe::Begin)
        .method("Move", &DragProbe::Move)
        .method("End", &DragProbe::End);
}

// A 400 x 400 canvas at scale 1 with a grouped panel filling it and a 100 x 100 button in the
// middle, covering 150 to 250 on both axes. The listener captures this, so a Screen must stay
// where it was built.
struct Screen {
    Screen() : tw("", registerProbe) {
        tw->input().setScreenSize(400, 400);
        GameObject& root = tw->createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>().referenceResolution = Vec2(400, 400);
        GameObject& panel = tw->createObject("Panel", &root.transform());
        RectTransform& pr = panel.addComponent<RectTransform>();
        pr.anchorMin = Vec2(0, 0);
        pr.anchorMax = Vec2(1, 1);
        pr.sizeDelta = Vec2(0, 0);
        group = &panel.addComponent<CanvasGroup>();
        GameObject& b = tw->createObject("Button", &panel.transform());
        b.addComponent<RectTransform>().sizeDelta = Vec2(100, 100);
        b.addComponent<Image>();
        button = &b.addComponent<Button>();
        button->addListener([this] { ++clicks; });
        tw.step();
    }
    // Press and release get a frame apiece, so the UI sees the button go down before it comes up.
    // The point is the button's centre.
    void tap() {
        tw->input().mouseDown({200, 200});
        tw.step();
        tw->input().mouseUp({200, 200});
        tw.step();
    }
    TestWorld tw;
    // Both pointers refer to components that belong to the world, so they are good only while
    // those components exist.
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST(CanvasGroups, AGroupDecidesWhetherTheControlsBelowItTakeThePointer) {
    struct Case {
        const char* what;
        bool interactable, blocksRaycasts;
        int clicks;
        // Hits are counted apart from clicks because the two switches fail differently: a refused
        // button is still hit, one that passes raycasts is not. The panel has no Image and adds no
        // hit, so the open case expects 1.
        size_t hits;
    };
    const Case cases[] = {
        {"open", true, true, 1, 1},
        {"not interactable: seen but refused", false, true, 0, 1},
        {"passing raycasts: not even seen", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        // A new Screen per case starts the click count at zero.
        Screen s;
        s.group->interactable = c.interactable;
        s.group->blocksRaycasts = c.blocksRaycasts;
        s.tap();
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
        EXPECT_EQ(s.tw->system<UiSystem>().raycastAll({200, 200}).size(), c.hits) << c.what;
    }
}

TEST(CanvasGroups, NestedGroupsMultiplyTheirAlphaAndCombineTheirSwitches) {
    Screen s;
    s.group->alpha = 0.5f;
    CanvasGroup& inner = s.button->gameObject().addComponent<CanvasGroup>();
    inner.alpha = 0.4f;
    inner.blocksRaycasts = false;
    // The inner group sits on the button and the outer on its parent: alpha is 0.5 * 0.4 = 0.2,
    // and one false switch is enough to turn the combined one off.
    const GroupState st = groupStateOf(s.button->gameObject());
    EXPECT_FLOAT_EQ(st.alpha, 0.2f);
    EXPECT_TRUE(st.interactable);
    EXPECT_FALSE(st.blocksRaycasts);
    // Combination runs from ancestors down, so the inner group leaves the outer one's alpha alone.
    EXPECT_FLOAT_EQ(groupStateOf(s.group->gameObject()).alpha, 0.5f);
}

TEST(DragAreas, AMovedPressBeginsADragThatReportsMovesAndItsRelease) {
    Screen s;
    // Taken before the Button is destroyed, since s.button dangles from then on.
    GameObject& o = s.button->gameObject();
    s.tw->destroyImmediate(*s.button);
    DragProbe& probe = o.addComponent<DragProbe>();
    DragArea& area = o.addComponent<DragArea>();
    const auto bind = [&](const char* method) {
        UiCall c;
        c.target = &probe;
        c.method = method;
        return std::vector<UiCall>{c};
    };
    area.onBeginDrag = bind("Begin");
    area.onDrag = bind("Move");
    area.onEndDrag = bind("End");
    s.tw->input().mouseDown({190, 200});
    s.tw.step();
    s.tw->input().mouseMove({185, 205});  // within the threshold: no drag yet
    s.tw.step();
    // About 41 units from the press, past the threshold. This frame reports the begin alone, at
    // the current position rather than the pressed one, with no drag entry beside it.
    s.tw->input().mouseMove({150, 210});
    s.tw.step();
    s.tw.step();                         // held still: nothing to report
    s.tw->input().mouseMove({20, 220});  // off the area: the drag goes on
    s.tw.step();
    s.tw->input().mouseUp({20, 220});
    s.tw.step();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"begin 150,210", "drag 20,220", "end 20,220"}));
    // A tap is no drag.
    probe.seen.clear();
    s.tw->input().mouseDown({200, 200});
    s.tw.step();
    s.tw->input().mouseUp({200, 200});
    s.tw.step();
    EXPECT_TRUE(probe.seen.empty());
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(RectScale, AScaledRectangleScalesEverythingBelowIt) {
    Screen s;  // a 400 x 400 canvas; the panel fills it
    RectTransform& panel = *s.group->getComponent<RectTransform>();
    RectTransform& button = *s.button->getComponent<RectTransform>();
    button.anchoredPosition = Vec2(50, 0);
    GameObject& label = s.tw->createObject("Label", &s.button->transform());
    RectTransform& inner = label.addComponent<RectTransform>();
    inner.sizeDelta = Vec2(40, 20);
    inner.anchoredPosition = Vec2(0, 30);
    // Scaling is about the panel's centre (200, 200), so offsets below it shrink along with sizes.
    // The label's centre lands at (200 + 50 * 0.5, 200 + 30 * 0.5) = (225, 215), and its 20 x 10
    // size puts the corner at (215, 210).
    s.group->transform().setLocalScale(Vec3(0.5f, 0.5f, 1));
    const struct {
        RectTransform* r;
        Rect expected;
    } cases[] = {
        {&panel, {100, 100, 200, 200}},
        {&button, {200, 175, 50, 50}},  // 100 x 100 at (+50, 0) from the middle, halved
        {&inner, {215, 210, 20, 10}},
    };
    for (const auto& c : cases) {
        const Rect r = c.r->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.r->gameObject().name();
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.r->gameObject().name();
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.r->gameObject().name();
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.r->gameObject().name();
    }
    s.button->transform().setLocalScale(Vec3(2, 2, 1));
    // Scales multiply down the chain: 0.5 from the panel times 2 from the button gives 1.
    EXPECT_FLOAT_EQ(inner.lossyScale().x, 1.0f);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(CanvasScale, AWideScreenMayMatchByItsOwnBlend) {
    struct Case {
        int w, h;
        // A negative landscape value switches the separate blend off. The common blend is
        // geometric: 390/1080 = 0.3611 and 844/1920 = 0.4396 give sqrt(0.3611 * 0.4396) = 0.3984.
        // By height alone, 720/1920 = 0.375.
        float landscape, expected;
    };
    const Case cases[] = {
        {390, 844, 1, 0.3984f},    // portrait: the common blend of width and height
        {1280, 720, 1, 0.375f},    // landscape: by height alone
        {1280, 720, -1, 0.6667f},  // no landscape blend: the common one
    };
    for (const Case& c : cases) {
        TestWorld tw;
        tw->input().setScreenSize(c.w, c.h);
        GameObject& o = tw->createObject("Canvas");
        Canvas& canvas = o.addComponent<Canvas>();
        canvas.referenceResolution = Vec2(1080, 1920);
        canvas.matchWidthOrHeight = 0.5f;
        canvas.matchInLandscape = c.landscape;
        // The tolerance is tight enough to tell the geometric blend from a plain average, which
        // would give 0.4003 in the portrait case.
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-3) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace sl::test
