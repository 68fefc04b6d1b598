// The in-game pocket menu driven by taps on its own controls, as a finger would, and read back
// through the runner's state probe.
#include <gtest/gtest.h>

#include "support/Sandbox.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

// The probe is added as the last line, so what is read reflects everything before it; an empty
// list just reads the current state. The full probe stays available through lastEvent, which
// callers use for parts outside "interface".
Json interfaceAfter(Sandbox& s, std::vector<std::string> lines) {
    lines.push_back("state");
    s.run(lines);
    return s.lastEvent("state")["interface"];
}

std::string screenAfter(Sandbox& s, std::vector<std::string> lines) {
    return interfaceAfter(s, std::move(lines))["screen"];
}

TEST(PocketMenu, EachControlOpensItsScreenAndTheSameControlClosesIt) {
    struct Step {
        const char* tap;
        const char* screen;
        bool paused;
    };
    // Only the settings and colour pages pause the game.
    const Step steps[] = {
        {"PocketButton", "pocketMenu", false},
        {"SettingsButton", "mainSettings", true},
        {"ColoursButton", "colorBlind", true},
        {"ColoursBackButton", "mainSettings", true},
        {"SettingsBackButton", "pocketMenu", false},
        {"SoundButton", "pocketMenu_Audio", false},
        {"AudioBackButton", "pocketMenu", false},
        {"MainMenuButton", "pocketMenu_MainMenuConfirm", false},
        {"StayButton", "pocketMenu", false},
        {"MenuCloseButton", "inGame", false},
    };
    Sandbox s;
    for (const Step& step : steps) {
        // Frames, not seconds: game time stands still on the pausing pages.
        const Json ui = interfaceAfter(s, {std::string("tap-object ") + step.tap, "frames 20"});
        EXPECT_EQ(ui["screen"], step.screen) << step.tap;
        EXPECT_EQ(ui["paused"], step.paused) << step.tap;
    }
}

TEST(PocketMenu, TheBackKeyGoesBackOneScreenAndInPlayAsksBeforeTheMenu) {
    struct Step {
        const char* line;
        const char* screen;
    };
    // Back does not always retrace the way in. From the colours page it returns to the settings,
    // but from the settings or audio page it goes straight to play, past the pocket menu that
    // opened them. The steps share one sandbox, so their order matters.
    const Step steps[] = {
        {"key escape", "pocketMenu_MainMenuConfirm"},  // in play: the question first
        {"key escape", "inGame"},
        {"tap-object PocketButton", "pocketMenu"},
        {"tap-object SettingsButton", "mainSettings"},
        {"tap-object ColoursButton", "colorBlind"},
        {"key escape", "mainSettings"},  // colours back to settings
        {"key escape", "inGame"},
        {"tap-object PocketButton", "pocketMenu"},
        {"tap-object SoundButton", "pocketMenu_Audio"},
        {"key escape", "inGame"},
    };
    Sandbox s;
    for (const Step& step : steps)
        EXPECT_EQ(screenAfter(s, {step.line, "frames 20"}), step.screen) << step.line;
    // Reads the probe of the last step: none of the back keys has left the level, not even those
    // that raised or dismissed the question.
    EXPECT_EQ(s.lastEvent("state")["scene"], "Sandbox");
}

TEST(PocketMenu, TheReturnToTheMenuAsksFirstAndLeavesOnlyWhenConfirmed) {
    Sandbox s;
    EXPECT_EQ(screenAfter(s, {"tap-object PocketButton", "wait 0.3", "tap-object MainMenuButton",
                              "wait 1"}),
              "pocketMenu_MainMenuConfirm");
    // A full second has passed since the question appeared, and the level is still loaded.
    EXPECT_EQ(s.lastEvent("state")["scene"], "Sandbox");
    s.run({"tap-object LeaveButton", "wait 1", "state"});
    EXPECT_EQ(s.lastEvent("state")["scene"], "LevelManager");
}

TEST(PocketMenu, EnterAnswersTheQuestionOnTheDesktop) {
    Sandbox s;
    // In play, escape raises the question directly, without the pocket menu, and enter then has
    // the same effect as tapping LeaveButton.
    s.run({"key escape", "wait 0.3", "key enter", "wait 1", "state"});
    EXPECT_EQ(s.lastEvent("state")["scene"], "LevelManager");
}

TEST(PocketMenu, UndoGreysOutDuringAMoveAndReturnsAfterIt) {
    Sandbox s;
    // Nothing to undo before the first move.
    EXPECT_EQ(interfaceAfter(s, {})["undo"], false);
    EXPECT_EQ(
        interfaceAfter(s, {"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait 0.6"})["undo"],
        false);
    // Shows that the undo state above was read during the walk. Had the character already arrived,
    // or never set off, the check would say nothing about moves in progress.
    EXPECT_EQ(s.lastEvent("state")["still"], false);
    EXPECT_EQ(interfaceAfter(s, {"wait-still 20"})["undo"], true);
    // A second move greys it out again while it lasts.
    EXPECT_EQ(interfaceAfter(s, {"tap-tile 0 0 3", "wait 0.6"})["undo"], false);
    EXPECT_EQ(interfaceAfter(s, {"wait-still 20"})["undo"], true);
}

TEST(PocketMenu, UndoPutsTheLastMoveBackAndGreysOutWithTheStagesFirstPositions) {
    Sandbox s;
    // Two moves are made so that two undos are needed: the first leads from the second tile back
    // to f4_3, the next to the starting tile c2.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20", "tap-tile 4 0 4",
           "wait-still 20", "tap-object PocketButton", "wait 0.3", "tap-object UndoButton",
           "wait 0.5", "wait-still 20", "state"});
    Json p = s.lastEvent("state");
    EXPECT_EQ(p["characters"][2]["tile"], "f4_3");
    EXPECT_EQ(p["interface"]["undo"], true);
    EXPECT_EQ(p["interface"]["screen"], "pocketMenu");  // undo keeps the menu open
    // The button is tapped again without reopening the menu, which works because the first undo
    // left it open.
    s.run({"tap-object UndoButton", "wait 0.5", "wait-still 20", "state"});
    p = s.lastEvent("state");
    EXPECT_EQ(p["characters"][2]["tile"], "c2");
    EXPECT_EQ(p["interface"]["undo"], false);
    // A greyed-out control does nothing.
    s.run({"tap-object UndoButton", "wait 0.5", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "c2");
}

TEST(PocketMenu, TheSettingsPagePausesMovesUntilItCloses) {
    Sandbox s;
    // The menu is opened 0.4 s into the walk, so the pause catches the character between tiles.
    // From the settings page on, the script counts frames, since a wait in game time would not
    // pass.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 5 0 3", "wait 0.4", "tap-object PocketButton",
           "wait 0.2", "tap-object SettingsButton", "frames 10", "state"});
    const Json before = s.lastEvent("state");
    ASSERT_EQ(before["interface"]["paused"], true);
    s.run({"frames 180", "state"});
    const Json during = s.lastEvent("state");
    EXPECT_EQ(during["characters"][2]["position"], before["characters"][2]["position"]);
    // The walk is held, not cancelled: the level does not count as still although the position no
    // longer changes.
    EXPECT_EQ(during["still"], false);
    // Leaving the settings resumes the walk to its end.
    s.run({"tap-object SettingsBackButton", "frames 10", "tap-object MenuCloseButton",
           "wait-still 20", "state"});
    const Json after = s.lastEvent("state");
    EXPECT_EQ(after["interface"]["paused"], false);
    EXPECT_EQ(after["characters"][2]["tile"], "f5_3");
}

TEST(PocketMenu, TapsOnTheLevelCountOnlyAMomentAfterTheMenuCloses) {
    Sandbox s;
    s.run({"state"});
    const Json first = s.lastEvent("state")["selected"];
    // Character 3 must not be the selected one at the start, or the ignored tap could not be told
    // from one that worked.
    ASSERT_NE(first, 3);
    // A tap within 0.15 s of closing selects nobody; a later one selects.
    s.run({"tap-object PocketButton", "wait 0.3", "tap-object MenuCloseButton", "frames 2",
           "tap-character 3", "wait 0.3", "state"});
    EXPECT_EQ(s.lastEvent("state")["selected"], first);
    // The same tap is repeated with the menu long closed, so only the timing can explain the
    // different result.
    s.run({"tap-character 3", "wait 0.3", "state"});
    EXPECT_EQ(s.lastEvent("state")["selected"], 3);
}

TEST(PocketMenu, RestartKeepsTheStageOrGoesBackToTheFirst) {
    struct Case {
        const char* control;
        int startAt, checkpoint;
        const char* tile;  // character 3's start tile in the restarted stage
    };
    // The second number is the stage the sandbox starts in, the third the one expected after the
    // restart. Only the last row changes stage: it starts in 2 and ends in 1, with character 3
    // back on c2.
    const Case cases[] = {{"RestartStageButton", 1, 1, "c2"},
                          {"RestartStageButton", 2, 2, "k5"},
                          {"RestartLevelButton", 2, 1, "c2"}};
    for (const Case& c : cases) {
        Sandbox s("Sandbox", c.startAt);
        if (c.startAt == 1) {
            s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20", "state"});
            // The character must really have left c2 first; otherwise finding it there after the
            // restart would prove nothing.
            ASSERT_EQ(s.lastEvent("state")["characters"][2]["tile"], "f4_3");
        }
        s.run({"tap-object PocketButton", "wait 0.3", std::string("tap-object ") + c.control,
               "wait 1.5", "wait-still 20", "state"});
        const Json after = s.lastEvent("state");
        EXPECT_EQ(after["scene"], "Sandbox") << c.control;
        EXPECT_EQ(after["checkpoint"], c.checkpoint) << c.control;
        EXPECT_EQ(after["interface"]["screen"], "inGame") << c.control;
        EXPECT_EQ(after["characters"][2]["tile"], c.tile) << c.control;
    }
}

TEST(PocketMenu, TheSettingsPageHoldsAClimbUntilItCloses) {
    // A climb is a timed sequence of the character's, not a step of its walk.
    Sandbox s;
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 5", "wait-still 20", "tap-tile 4 1 6"});
    // When the climb begins depends on the walk to the ladder, so the state is polled frame by
    // frame, for at most 120 frames. If the ladder is never reached, the loop just ends and the
    // assertion below reports it.
    for (int i = 0; i < 120; ++i) {
        s.run({"frames 1", "state"});
        const std::string state = s.lastEvent("state")["characters"][2]["state"];
        if (state.find("Ladder") != std::string::npos) break;
    }
    s.run({"frames 10", "tap-object PocketButton", "frames 5", "tap-object SettingsButton",
           "frames 5", "state"});
    const Json before = s.lastEvent("state");
    // The climb must still be under way once the settings page is open. A character already at the
    // top would keep its position without any pause.
    ASSERT_NE(before["characters"][2]["state"].get<std::string>().find("Ladder"),
              std::string::npos);
    s.run({"frames 120", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["position"],
              before["characters"][2]["position"]);
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["state"], before["characters"][2]["state"]);
    s.run({"tap-object SettingsBackButton", "frames 10", "tap-object MenuCloseButton",
           "wait-still 20", "state"});
    // Reaching the top shows that the climb went on from where it was held.
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "ladder1_top");
}

TEST(PocketMenu, TheSettingsPageHoldsASpeechBeingTypedUntilItCloses) {
    // The typing stops and the reading time stands still.
    Sandbox level("Level1_1", 1);
    // The menu is opened within a few frames of the start, while the speech is still being typed;
    // the assertions below make sure of it.
    level.run(
        {"tap-object PocketButton", "frames 5", "tap-object SettingsButton", "frames 5", "state"});
    const Json typing = level.lastEvent("state")["interface"];
    ASSERT_EQ(typing["typing"], true);
    ASSERT_EQ(typing["paused"], true) << typing.dump();
    level.run({"frames 600", "state"});
    // After 600 frames the count of shown text is unchanged and the same message is up, so it has
    // neither typed on nor given way to the next.
    EXPECT_EQ(level.lastEvent("state")["interface"]["shown"], typing["shown"]);
    EXPECT_EQ(level.lastEvent("state")["interface"]["message"], "Hello");
    level.run({"tap-object SettingsBackButton", "frames 10", "tap-object MenuCloseButton",
               "wait 0.5", "state"});
    // Game time runs again once both pages are closed, so the half second of waiting lets more of
    // the text appear.
    EXPECT_GT(level.lastEvent("state")["interface"]["shown"].get<int>(),
              typing["shown"].get<int>());
}

}  // namespace
}  // namespace sl::test
