// The way into the game and through it, by taps on the menus' and story scenes' own controls:
// the terms on first start, Play and Continue, the level strip's locks, gates and fling, the
// reset, the story scenes after the last levels, the amulet codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/MenuRun.h"
#include "platform/Files.h"
#include "platform/Settings.h"

namespace sl::test {
namespace {

// Compares whole entries, not parts of them: a search for "Erase" finds a label that reads just
// that, not the question that begins with the word.
bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Finds a level button's entry in the menu state by name. An unknown name records a failure
// without stopping the test and gives back a null Json.
Json level(const Json& state, const std::string& name) {
    for (const auto& l : state["menu"]["levels"])
        if (l["name"] == name) return l;
    ADD_FAILURE() << "no level button " << name;
    return {};
}

TEST(MenuFlow, FirstStartShowsTheTermsAndPlayWaitsUntilTheyAreAccepted) {
    MenuRun::Setup setup;
    setup.agreed = false;
    MenuRun m(setup);
    // Both scenes are already on record here because the constructor listens for events before it
    // loads the first scene and then runs a few frames.
    EXPECT_EQ(m.scenes(), (std::vector<std::string>{"Splash", "LevelManager"}));
    EXPECT_EQ(m.state()["menu"]["screen"], "Legal");
    // Play lies under the terms; Agree does nothing until both boxes are ticked.
    m.run({"tap-object PlayButton", "tap-object AgreeButton", "wait 1"});
    EXPECT_EQ(m.state()["scene"], "LevelManager");
    EXPECT_EQ(m.state()["menu"]["screen"], "Legal");
    // One ticked box is not enough: Agree must still leave the terms open.
    m.run({"tap-object Canvas/Legal/Card/Privacy/Toggle", "tap-object AgreeButton", "wait 0.5"});
    EXPECT_EQ(m.state()["menu"]["screen"], "Legal");
    m.run({"tap-object Canvas/Legal/Card/Terms/Toggle", "tap-object AgreeButton", "wait 0.6"});
    EXPECT_EQ(m.state()["menu"]["screen"], "MainMenu");
    // This is the same setting that MenuRun writes when a test starts with the terms already
    // accepted.
    EXPECT_EQ(m.world().settings().getInt("Agree"), 1);
    // The terms are not shown again.
    m.run({"scene LevelManager", "frames 3"});
    EXPECT_EQ(m.state()["menu"]["screen"], "MainMenu");
    m.run({"tap-object PlayButton", "wait 1"});
    EXPECT_EQ(m.state()["scene"], "Intro");
}

// The waits bracket the delay of the start: after 0.5 s the menu is still there, after 0.8 s in
// all the Intro has loaded.
TEST(MenuFlow, PlayOnAFreshSaveGoesThroughTheIntroToTheFirstLevel) {
    MenuRun m;
    EXPECT_EQ(m.state()["menu"]["playLabel"], "Play");
    m.run({"tap-object PlayButton", "wait 0.5"});
    EXPECT_EQ(m.state()["scene"], "LevelManager");  // the start waits 0.6 s
    m.run({"wait 0.3"});
    EXPECT_EQ(m.state()["scene"], "Intro");
    // A tap on the door before the story's end opens nothing.
    m.run({"tap-object 06-DoorButton", "wait 3"});
    EXPECT_EQ(m.state()["scene"], "Intro");
    // scrollToEnd() gives up quietly after a fixed number of scrolls, so the story's time is
    // checked before the door is tapped again.
    m.scrollToEnd();
    ASSERT_EQ(m.state()["story"]["time"], 1.0);
    m.run({"tap-object 06-DoorButton", "wait 3"});
    const Json s = m.state();
    EXPECT_EQ(s["scene"], "Level1_1");
    EXPECT_EQ(s["checkpoint"], 0);
}

// Levels 1 and 2 are complete and level 3 is left at checkpoint 2, so Play reads "Continue" and
// goes straight to Level1_3 at that checkpoint, with neither the Intro nor a choice between.
TEST(MenuFlow, ContinueOpensTheLastLevelAtItsSavedCheckpoint) {
    SavedData save = freshSave();
    save.WorldList[0]->LevelList[0]->complete = true;
    save.WorldList[0]->LevelList[1]->complete = true;
    save.WorldList[0]->LevelList[2]->checkpointReached = 2;
    save.LastLevelOpened = 3;
    MenuRun m({.save = save});
    EXPECT_EQ(m.state()["menu"]["playLabel"], "Continue");
    EXPECT_EQ(m.state()["menu"]["centred"], "Level1_3");
    m.run({"tap-object PlayButton", "wait 1"});
    const Json s = m.state();
    EXPECT_EQ(s["scene"], "Level1_3");
    EXPECT_EQ(s["checkpoint"], 2);
}

TEST(MenuFlow, ALockedLevelOpensNothingAndACoinGatedOneOpensOnceEnoughAreFound) {
    struct Case {
        const char* what;
        int found;  // collectables found over the game
        int lastWorld, lastLevel;
        bool firstLevelDone;
        const char* opens;  // the scene a tap on the centred button loads, or null
    };
    // The 11 and 12 gem rows stand on either side of the hidden world's gate. Level2_1 opens with
    // only level 1 of world one complete, so in this table the gems alone decide it.
    const Case cases[] = {
        {"level 3 with level 2 not done", 0, 1, 3, true, nullptr},
        {"the hidden world with 11 of 12 gems", 11, 2, 1, true, nullptr},
        {"the hidden world with 12 of 12 gems", 12, 2, 1, true, "Level2_1"},
        {"level 2 with level 1 done", 0, 1, 2, true, "Level1_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedData save = freshSave();
        save.WorldList[0]->LevelList[0]->complete = c.firstLevelDone;
        // Gems fill the levels of world one in threes: gem i goes to level i / 3, slot i % 3. With
        // 11 found, levels 1 to 3 are full and level 4 has its first two; i = 10 gives index 3,
        // slot 1.
        for (int i = 0; i < c.found; ++i)
            (*save.WorldList[0]->LevelList[static_cast<size_t>(i / 3)]->collectablesFound)[i % 3] =
                true;
        // The last opened world and level decide which button the strip centres, so the level
        // under test is in reach of a tap without any scrolling.
        save.LastWorldOpened = c.lastWorld;
        save.LastLevelOpened = c.lastLevel;
        MenuRun m({.save = save});
        const std::string name =
            "Level" + std::to_string(c.lastWorld) + "_" + std::to_string(c.lastLevel);
        m.run({"tap-object LevelsButton", "wait 0.8"});
        const Json before = m.state();
        EXPECT_EQ(before["menu"]["centred"], name);
        // The count is checked only while the gate is closed, as in "11/12".
        if (c.lastWorld == 2 && c.found < 12) {
            EXPECT_EQ(level(before, name)["coins"], std::to_string(c.found) + "/12");
        }
        m.run({"tap-object " + name, "wait 1"});
        if (c.opens) {
            EXPECT_EQ(m.state()["scene"], c.opens);
        } else {
            EXPECT_EQ(m.state()["scene"], "LevelManager");
            // A level that is locked and one that lacks gems answer a tap with the same sound.
            EXPECT_TRUE(contains(m.sounds(), "event:/SFX/UI/Level Locked"));
        }
    }
}

// Both drags cover 120 pixels, 3 x 40 and 12 x 10, and end at x = 75. Only the speed at release
// differs: at 60 frames a second that is 180 against 720 pixels a second.
TEST(MenuFlow, AFlingStopsOnTheButtonItsReleaseVelocityPicks) {
    struct Case {
        int pixelsPerFrame, frames;
        const char* centred;
    };
    // Both drags move the strip about 70 units left of level 1; the slow one falls back to the
    // nearest button, the fast one goes on to the next in its direction.
    const Case cases[] = {{3, 40, "Level1_1"}, {12, 10, "Level1_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerFrame);
        MenuRun m;
        m.run({"tap-object LevelsButton", "wait 0.8"});
        std::vector<std::string> drag = {"press 195 420"};
        for (int f = 1; f <= c.frames; ++f)
            drag.push_back("move " + std::to_string(195 - c.pixelsPerFrame * f) + " 420");
        drag.push_back("release");
        m.run(drag);
        // Right after the release the strip still moves and no level may be opened. After 0.6 s it
        // must have come to rest and accept taps again.
        EXPECT_FALSE(m.state()["menu"]["canOpenLevels"]);  // gliding
        m.run({"wait 0.6"});
        const Json s = m.state();
        EXPECT_EQ(s["menu"]["centred"], c.centred);
        EXPECT_TRUE(s["menu"]["canOpenLevels"]);
        EXPECT_EQ(s["scene"], "LevelManager");  // a drag is no tap
    }
}

// The save holds one example of each kind of progress: a finished level, a checkpoint and a gem.
// Cancel must leave all of them as they were, and Erase must bring the file back to exactly
// freshSave().
TEST(MenuFlow, TheResetAsksThenClearsTheProgressAndTheStripShowsIt) {
    SavedData save = freshSave();
    save.WorldList[0]->LevelList[0]->complete = true;
    save.WorldList[0]->LevelList[1]->checkpointReached = 3;
    (*save.WorldList[0]->LevelList[0]->collectablesFound)[1] = true;
    save.LastLevelOpened = 2;
    MenuRun m({.save = save});
    EXPECT_FALSE(level(m.state(), "Level1_2")["locked"]);
    m.run({"tap-object SettingsButton", "wait 0.6", "tap-object ResetButton", "wait 0.2"});
    EXPECT_TRUE(contains(m.texts(),
                         "Erase all progress? Finished levels, gems and checkpoints "
                         "will be lost."));
    m.run({"tap-object CancelButton", "wait 0.2"});
    // This looks for the button's own label, which has to be gone once the question is closed.
    EXPECT_FALSE(contains(m.texts(), "Erase"));
    EXPECT_EQ(m.saved(), save);
    m.run({"tap-object ResetButton", "wait 0.2", "tap-object EraseButton", "wait 0.5"});
    const std::vector<std::string> loaded = m.scenes();
    // The size is asserted first because the index loaded.size() - 2 below would wrap around with
    // fewer than two entries.
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded.back(), "LevelManager");
    // The reset starts the game over through Splash, so the menu is built anew from the cleared
    // save.
    EXPECT_EQ(loaded[loaded.size() - 2], "Splash");
    const Json s = m.state();
    EXPECT_TRUE(level(s, "Level1_2")["locked"]);
    EXPECT_EQ(level(s, "Level1_1")["found"], 0);
    EXPECT_EQ(level(s, "Level1_2")["checkpoint"], 0);
    EXPECT_EQ(s["menu"]["playLabel"], "Play");
    EXPECT_EQ(m.saved(), freshSave());
}

// Completes the levels of world one before lastLevel and makes lastLevel the last one opened. 12
// completes levels 1 to 11; 13 completes all twelve, and the caller then has to set the last level
// itself, since world one has no level 13. Larger values would index past the list.
SavedData worldOneDoneUpTo(int lastLevel) {
    SavedData save = freshSave();
    for (int l = 0; l + 1 < lastLevel; ++l)
        save.WorldList[0]->LevelList[static_cast<size_t>(l)]->complete = true;
    save.LastLevelOpened = lastLevel;
    return save;
}

// With levels 1 to 11 done, Play opens Level1_12, and its finish leads to the Outro instead of
// another level. The save holds no gems, so the hidden world stays closed and the win screen must
// not show Continue.
TEST(MenuFlow, FinishingTheLastLevelOfWorldOneRunsTheOutroAndTheWinScreen) {
    MenuRun m({.save = worldOneDoneUpTo(12)});
    m.run({"tap-object PlayButton", "wait 1"});
    ASSERT_EQ(m.state()["scene"], "Level1_12");
    m.run({"tap-object Finish", "frames 3"});
    ASSERT_EQ(m.state()["scene"], "Outro");
    m.scrollToEnd();
    m.run({"tap-object 06-VessikButton", "wait 5"});
    EXPECT_EQ(m.state()["scene"], "WinScreen");
    // With too few gems the win screen leads back to the menu only.
    const auto shown = m.texts();
    EXPECT_TRUE(contains(shown, "Main menu"));
    EXPECT_FALSE(contains(shown, "Continue"));
    m.run({"tap-object MainMenuButton", "wait 1.5"});
    EXPECT_EQ(m.state()["scene"], "LevelManager");
}

TEST(MenuFlow, WithEnoughGemsTheWinScreenOpensTheHiddenWorldAndSavesIt) {
    SavedData save = worldOneDoneUpTo(12);
    // Four levels with three gems each make the 12 that the hidden world asks for.
    for (int l = 0; l < 4; ++l)
        save.WorldList[0]->LevelList[static_cast<size_t>(l)]->collectablesFound = {true, true,
                                                                                   true};
    MenuRun m({.save = save});
    m.run({"tap-object PlayButton", "wait 1", "tap-object Finish", "frames 3"});
    m.scrollToEnd();
    m.run({"tap-object 06-VessikButton", "wait 5"});
    ASSERT_EQ(m.state()["scene"], "WinScreen");
    m.run({"tap-object ContinueButton", "wait 1.5"});
    EXPECT_EQ(m.state()["scene"], "Level2_1");
    // The win screen's Continue must also store the new position, or the menu would go on offering
    // Level1_12.
    EXPECT_EQ(m.saved().LastWorldOpened, 2);
    EXPECT_EQ(m.saved().LastLevelOpened, 1);
}

// Level2_4 is the last level of the hidden world, so finishing it leads to the Gold scene. Only
// three gems are saved, and Play is still expected to open Level2_4: the 12 gem gate does not hold
// back a level already reached.
TEST(MenuFlow, TheGoldSceneAfterTheHiddenWorldReturnsToTheMenu) {
    SavedData save = worldOneDoneUpTo(13);
    for (int l = 0; l < 3; ++l)
        save.WorldList[1]->LevelList[static_cast<size_t>(l)]->complete = true;
    save.WorldList[0]->LevelList[0]->collectablesFound = {true, true, true};
    save.LastWorldOpened = 2;
    save.LastLevelOpened = 4;
    MenuRun m({.save = save});
    m.run({"tap-object PlayButton", "wait 1"});
    ASSERT_EQ(m.state()["scene"], "Level2_4");
    m.run({"tap-object Finish", "frames 3"});
    ASSERT_EQ(m.state()["scene"], "Gold");
    m.run({"tap-object TapArea", "tap-object TapArea", "wait 2"});
    EXPECT_EQ(m.state()["scene"], "LevelManager");
    // One fade, one load of the menu however often it is tapped.
    const std::vector<std::string> loaded = m.scenes();
    // One load of the menu is from the start of the run and one from the Gold scene. A second tap
    // that started another load would make it three.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "LevelManager"), 2);
}

// The first code, 1 2 3 1, completes levels; the second, 3 2 1 3, gives gems. In the first try the
// 0.6 s pause cuts off the leading 1, so only 2 3 1 is left, which is no code. The waits of 1 s
// keep one attempt from running into the next.
TEST(MenuFlow, AmuletCodesUnlockWhatTheySay) {
    MenuRun m;
    // Presses a pause too long apart enter nothing.
    m.run({"tap-object Amulet1", "wait 0.6", "tap-object Amulet2", "tap-object Amulet3",
           "tap-object Amulet1", "wait 1"});
    EXPECT_TRUE(level(m.state(), "Level1_2")["locked"]);
    m.run({"tap-object Amulet1", "tap-object Amulet2", "tap-object Amulet3", "tap-object Amulet1",
           "wait 1"});
    Json s = m.state();
    EXPECT_FALSE(level(s, "Level1_2")["locked"]);
    EXPECT_FALSE(level(s, "Level2_3")["locked"]);
    EXPECT_TRUE(level(s, "Level2_1")["coinsNeeded"]);  // gates stay gated
    // Index 11 is Level1_12: the code completes world one to its end, and the change reaches the
    // save file.
    EXPECT_TRUE(m.saved().WorldList[0]->LevelList[11]->complete);
    EXPECT_TRUE(contains(m.sounds(), "event:/SFX/UI/Code Unlock"));
    m.run({"tap-object Amulet3", "tap-object Amulet2", "tap-object Amulet1", "tap-object Amulet3",
           "wait 1"});
    s = m.state();
    EXPECT_FALSE(level(s, "Level2_1")["coinsNeeded"]);
    EXPECT_EQ(level(s, "Level1_4")["found"], 3);
}

// Keeps the order in which the state lists the buttons, so that tests can compare the order of the
// strip as well as its contents.
std::vector<std::string> buttons(const Json& state) {
    std::vector<std::string> out;
    for (const auto& l : state["menu"]["levels"])
        out.push_back(l["name"].get<std::string>());
    return out;
}

TEST(MenuFlow, TheStripOffersTheLevelsThatExistInTheirOrder) {
    MenuRun::Setup setup;
    // Level1_4 is missing, so Level1_5 is out of reach; world 3 is not in the catalogue.
    setup.levels = {"Level1_1", "Level1_2", "Level1_3", "Level1_5",
                    "Level2_1", "Level3_1", "Level3_2"};
    {
        // The braces end this run before the next MenuRun is built from the same setup.
        MenuRun m(setup);
        const Json s = m.state();
        EXPECT_EQ(buttons(s), (std::vector<std::string>{"Level1_1", "Level1_2", "Level1_3",
                                                        "Level2_1", "Level3_1", "Level3_2"}));
        EXPECT_TRUE(level(s, "Level2_1")["coinsNeeded"]);  // the catalogue's gate stays
        EXPECT_EQ(level(s, "Level2_1")["coins"], "0/12");
        EXPECT_TRUE(level(s, "Level3_2")["locked"]);
    }
    // The last level there is counts as the last of its world (one game runs at a time).
    setup.save = worldOneDoneUpTo(3);
    // Levels 1 and 2 are done and Level1_3 is opened. With no Level1_4 its finish must run the
    // Outro, just as Level1_12 does with the full set.
    MenuRun last(setup);
    last.run({"tap-object PlayButton", "wait 1", "tap-object Finish", "frames 3"});
    EXPECT_EQ(last.state()["scene"], "Outro");
}

TEST(MenuFlow, TheStripOffersEveryLevelOfTheGamesContent) {
    // Level files are named after their scene; a world's levels count from 1 without a gap.
    const std::string folder = contentDir() + "/levels/";
    std::vector<std::string> expected;
    // The outer loop stops at the first world without a level 1, the inner one at the first
    // missing number. A file after a gap is therefore not expected on the strip either.
    for (int w = 1; files::exists(folder + "Level" + std::to_string(w) + "_1.level"); ++w)
        for (int l = 1; files::exists(folder + "Level" + std::to_string(w) + "_" +
                                      std::to_string(l) + ".level");
             ++l)
            expected.push_back("Level" + std::to_string(w) + "_" + std::to_string(l));
    MenuRun m({.realLevels = true});
    EXPECT_EQ(buttons(m.state()), expected);
    // With no level files the strip must be empty too, which the comparison above has checked, and
    // there is nothing to tap.
    if (expected.empty()) return;
    m.run({"tap-object LevelsButton", "wait 0.8", "tap-object Level1_1", "wait 1"});
    EXPECT_EQ(m.state()["scene"], "Level1_1");
}

// From the settings the key goes back to the title and must not quit; a second press there quits
// once. On the terms it does neither, so they cannot be skipped with it.
TEST(MenuFlow, TheBackKeyQuitsFromTheTitleAndReturnsFromTheOtherScreens) {
    {
        MenuRun m;
        m.run({"tap-object SettingsButton", "wait 0.5", "key escape", "wait 0.5"});
        EXPECT_EQ(m.state()["menu"]["screen"], "MainMenu");
        EXPECT_EQ(m.count("quit"), 0);
        m.run({"key escape"});
        EXPECT_EQ(m.count("quit"), 1);
    }
    MenuRun::Setup legal;
    legal.agreed = false;
    MenuRun first(legal);
    first.run({"key escape"});
    EXPECT_EQ(first.state()["menu"]["screen"], "Legal");
    EXPECT_EQ(first.count("quit"), 0);
}

}  // namespace
}  // namespace sl::test
