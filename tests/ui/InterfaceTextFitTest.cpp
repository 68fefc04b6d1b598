// Every text of the in-game interface fits its box in every language, on a phone held upright
// and on a desktop window: the speech and its speaker, the lesson overlays, the pocket menu and
// each of its pages.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/World.h"
#include "support/Sandbox.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

class InterfaceTextsFit : public testing::TestWithParam<const char*> {};

TEST_P(InterfaceTextsFit, OnEveryScreenOfALevel) {
    const struct { int width, height; } sizes[] = {{390, 844}, {1280, 720}};
    for (const auto& size : sizes) {
        std::vector<std::string> overflowing;
        size_t seen = 0;
        Sandbox s("Level1_1", 1, 0, 0, true, GetParam());
        s.world().input().setScreenSize(size.width, size.height);
        auto collect = [&](const std::string& screen) {
            s.run({"state"});
            const Json texts = s.lastEvent("state")["texts"];
            for (const auto& t : texts) {
                ++seen;
                if (!t["fits"].get<bool>())
                    overflowing.push_back(screen + ": " + t["text"].get<std::string>());
            }
        };
        // Each speech in turn (typed out at once), then the first lesson's overlay.
        for (int i = 0; i < 3; ++i) {
            s.run({"key enter", "frames 2"});
            collect("speech " + std::to_string(i + 1));
            s.run({"key enter", "wait 0.7"});
        }
        s.run({"wait 0.5"});
        collect("lesson");
        const char* steps[] = {"PocketButton",      "SettingsButton",     "ColoursButton",
                               "ColoursBackButton", "SettingsBackButton", "SoundButton",
                               "AudioBackButton",   "MainMenuButton"};
        for (const char* tap : steps) {
            s.run({std::string("tap-object ") + tap, "frames 40"});
            collect(tap);
        }
        EXPECT_GT(seen, 30u);
        for (const std::string& text : overflowing)
            ADD_FAILURE() << GetParam() << " at " << size.width << "x" << size.height
                          << ": does not fit: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceTextsFit,
                         testing::Values("en_US", "de_DE", "fr_FR", "ru_RU"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace sl::test
