// Every control of the in-game interface that takes a finger is at least 48 px square on a
// phone (9 mm at the 160 dpi scale) and lies on the screen, on every screen of the pocket menu,
// for portrait phones from 9:16 to 9:21, a 3:4 tablet and a landscape desktop window.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/Sandbox.h"
#include "ui/CameraUI.h"

namespace sl::test {
namespace {

constexpr float kFinger = 48;  // px

// The controls that take the pointer now, by name, with their rectangles on the screen.
std::vector<std::pair<std::string, Rect>> tappable(World& world) {
    std::vector<std::pair<std::string, Rect>> out;
    for (Selectable* s : world.findObjectsOfType<Selectable>()) {
        const GameObject& o = s->gameObject();
        if (!s->interactable || !o.activeInHierarchy()) continue;
        if (!o.getComponentInParent<CameraUI>(true)) continue;
        const GroupState g = groupStateOf(o);
        if (!g.interactable || !g.blocksRaycasts || g.alpha < 0.5f) continue;
        if (const RectTransform* r = o.getComponent<RectTransform>())
            out.emplace_back(o.name(), r->screenRect());
    }
    return out;
}

TEST(FingerSize, EveryControlOfEveryScreenTakesAFingerAndLiesOnTheScreen) {
    const struct {
        int w, h;
    } screens[] = {{360, 640}, {390, 844}, {360, 840}, {768, 1024}, {1280, 720}};
    // The taps that open each screen in turn; the controls are measured on each.
    const char* steps[] = {"PocketButton",      "SettingsButton",     "ColoursButton",
                           "ColoursBackButton", "SettingsBackButton", "SoundButton",
                           "AudioBackButton",   "MainMenuButton"};
    for (const auto& screen : screens) {
        Sandbox s;
        s.world().input().setScreenSize(screen.w, screen.h);
        size_t measured = 0;
        auto check = [&](const std::string& where) {
            for (const auto& [name, r] : tappable(s.world())) {
                ++measured;
                const std::string at = name + " on " + where + " at " + std::to_string(screen.w) +
                                       "x" + std::to_string(screen.h);
                EXPECT_GE(r.width, kFinger) << at;
                EXPECT_GE(r.height, kFinger) << at;
                EXPECT_GE(r.x, -0.5f) << at;
                EXPECT_GE(r.y, -0.5f) << at;
                EXPECT_LE(r.x + r.width, screen.w + 0.5f) << at;
                EXPECT_LE(r.y + r.height, screen.h + 0.5f) << at;
            }
        };
        s.run({"frames 30"});
        check("inGame");
        for (const char* tap : steps) {
            s.run({std::string("tap-object ") + tap, "frames 40"});
            check(tap);
        }
        // The pocket button, the menu's controls, the pages' back controls, the sliders...
        EXPECT_GT(measured, 20u);
    }
}

}  // namespace
}  // namespace sl::test
