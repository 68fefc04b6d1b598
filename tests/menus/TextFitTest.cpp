// Every text the menus and the story scenes show fits its box in every language, on a phone
// held upright and on a desktop window: no text runs out of its rectangle and no word is split
// across lines.
#include <gtest/gtest.h>

#include "menus/MenuRun.h"

namespace sl::test {
namespace {

struct Size {
    int width, height;
};
const Size sizes[] = {{390, 844}, {1280, 720}};

// Texts on screen now that do not fit, as "screen: text".
void collect(MenuRun& m, const std::string& screen, std::vector<std::string>& out) {
    const Json state = m.state();
    for (const auto& t : state["texts"])
        if (!t["fits"].get<bool>()) out.push_back(screen + ": " + t["text"].get<std::string>());
}

class TextsFit : public testing::TestWithParam<const char*> {};

TEST_P(TextsFit, InTheirBoxesOnEveryMenuScreenAndStoryScene) {
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        std::vector<std::string> overflowing;
        {
            SavedData save = freshSave();
            save.WorldList[0]->LevelList[0]->checkpointReached = 2;  // "Continue" on Play
            MenuRun::Setup setup;
            setup.locale = GetParam();
            setup.agreed = false;
            setup.save = save;
            setup.width = size.width;
            setup.height = size.height;
            MenuRun m(setup);
            collect(m, "terms", overflowing);
            m.run({"tap-object Canvas/Legal/Card/Privacy/Toggle",
                   "tap-object Canvas/Legal/Card/Terms/Toggle", "tap-object AgreeButton",
                   "wait 1"});
            collect(m, "title", overflowing);
            m.run({"tap-object LevelsButton", "wait 0.8"});
            collect(m, "levels", overflowing);
            m.run({"tap-object Level1_1", "wait 0.5"});
            collect(m, "level choices", overflowing);
            m.run({"key escape", "wait 0.8", "tap-object SettingsButton", "wait 0.8"});
            collect(m, "settings", overflowing);
            m.run({"tap-object ResetButton", "wait 0.3"});
            collect(m, "reset", overflowing);
        }
        for (const char* story : {"Splash", "Intro", "Outro", "WinScreen", "Gold"}) {
            MenuRun::Setup setup;
            setup.locale = GetParam();
            setup.start = story;
            setup.width = size.width;
            setup.height = size.height;
            MenuRun m(setup);
            collect(m, story, overflowing);
            // The timeline's texts come one after another.
            for (int step = 0; step < 4 && !m.state()["story"].is_null(); ++step) {
                m.scrollUp(1);
                collect(m, story, overflowing);
            }
        }
        for (const std::string& text : overflowing)
            ADD_FAILURE() << GetParam() << ": does not fit: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, testing::Values("en_US", "de_DE", "fr_FR", "ru_RU"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace sl::test
