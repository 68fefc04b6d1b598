// The menu's smaller controls by taps: a level's two choices when it has a saved checkpoint,
// the links to the terms, and the volume sliders.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/MenuRun.h"

namespace sl::test {
namespace {

// Matches a whole text exactly, so "Start over" is not found inside a longer sentence. Each call
// runs the script's state command through texts().
bool shows(MenuRun& m, const std::string& text) {
    const std::vector<std::string> t = m.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Level 1 is complete so that level 2 is unlocked, and LastLevelOpened = 2 puts Level1_2 in the
// centre of the strip. Its saved checkpoint 2 is what makes the first tap open the choices:
// Continue then starts at checkpoint 2, StartOver at 0.
TEST(MenuControls, ALevelWithASavedCheckpointOffersToContinueOrToStartOver) {
    struct Case {
        const char* choice;
        int checkpoint;  // where the level opens
    };
    const Case cases[] = {{"Continue", 2}, {"StartOver", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        SavedData save = freshSave();
        save.WorldList[0]->LevelList[0]->complete = true;
        save.WorldList[0]->LevelList[1]->checkpointReached = 2;
        save.LastLevelOpened = 2;
        MenuRun m({.save = save});
        m.run({"tap-object LevelsButton", "wait 0.8"});
        EXPECT_FALSE(shows(m, "Start over"));
        m.run({"tap-object Level1_2", "wait 1"});
        EXPECT_EQ(m.state()["scene"], "LevelManager");  // the first tap only asks
        EXPECT_TRUE(shows(m, "Start over"));
        // The full path picks the choice that belongs to Level1_2's own button.
        m.run({"tap-object Canvas/LevelSelect/Strip/LevelSpacer/Level1_2/Content/Choices/" +
                   std::string(c.choice),
               "wait 1"});
        const Json s = m.state();
        EXPECT_EQ(s["scene"], "Level1_2");
        EXPECT_EQ(s["checkpoint"], c.checkpoint);
    }
}

TEST(MenuControls, TheChoicesCloseWhenTheButtonLeavesTheCentre) {
    SavedData save = freshSave();
    save.WorldList[0]->LevelList[0]->complete = true;
    save.WorldList[0]->LevelList[1]->checkpointReached = 2;
    save.LastLevelOpened = 2;
    MenuRun m({.save = save});
    m.run({"tap-object LevelsButton", "wait 0.8", "tap-object Level1_2", "wait 0.6"});
    ASSERT_TRUE(shows(m, "Start over"));
    // Ten moves of 12 pixels take the finger from x = 195 to 315, which pulls the strip back by
    // one button, from Level1_2 to Level1_1.
    std::vector<std::string> drag = {"press 195 420"};
    for (int f = 1; f <= 10; ++f)
        drag.push_back("move " + std::to_string(195 + 12 * f) + " 420");
    drag.push_back("release");
    drag.push_back("wait 1");
    m.run(drag);
    EXPECT_EQ(m.state()["menu"]["centred"], "Level1_1");
    EXPECT_FALSE(shows(m, "Start over"));
    m.run({"tap-object Level1_1", "wait 1"});
    EXPECT_EQ(m.state()["scene"], "Level1_1");  // no checkpoint there: no choice either
}

// The terms can be read from two places, the first-start card and the settings screen, so their
// address is expected twice. The settings can be reached only after both boxes are ticked and
// Agree is tapped.
TEST(MenuControls, TheLinksOpenTheirAddresses) {
    MenuRun::Setup setup;
    setup.agreed = false;
    MenuRun m(setup);
    m.run({"tap-object Canvas/Legal/Card/Privacy/Read", "tap-object Canvas/Legal/Card/Terms/Read"});
    m.run({"tap-object Canvas/Legal/Card/Privacy/Toggle",
           "tap-object Canvas/Legal/Card/Terms/Toggle", "tap-object AgreeButton", "wait 1",
           "tap-object SettingsButton", "wait 0.8", "tap-object TermsLink"});
    EXPECT_EQ(m.addresses(), (std::vector<std::string>{"https://stonelight.example/privacy",
                                                       "https://stonelight.example/terms",
                                                       "https://stonelight.example/terms"}));
}

// A tap on a slider sets it to about its middle, hence 0.5 with a small tolerance. The effects
// volume is compared exactly after the music tap, because moving one slider must leave the other
// volume at 1.0.
TEST(MenuControls, TheSlidersSetTheVolumesAndAReloadKeepsThem) {
    MenuRun m;
    m.run(
        {"tap-object SettingsButton", "wait 0.8", "tap-object Canvas/Settings/Card/Music/Slider"});
    Json s = m.state();
    EXPECT_NEAR(s["music"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(s["effects"], 1.0);
    m.run({"tap-object Canvas/Settings/Card/Sound/Slider"});
    EXPECT_NEAR(m.state()["effects"].get<double>(), 0.5, 0.02);
    // A reload sets the sliders from the volumes; setting them must not change the volumes.
    m.run({"scene LevelManager", "frames 3", "tap-object SettingsButton", "wait 0.8"});
    s = m.state();
    EXPECT_NEAR(s["music"].get<double>(), 0.5, 0.02);
    EXPECT_NEAR(s["effects"].get<double>(), 0.5, 0.02);
}

}  // namespace
}  // namespace sl::test
