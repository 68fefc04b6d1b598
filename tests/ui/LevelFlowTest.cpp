// What the interface does for the level around the player: the title after the opening, the
// closing fade before the next level, glows over the door's pads, the stage's messages and the
// speaker's colour; driven by taps and read through the state probe.
#include <gtest/gtest.h>

#include "app/Drivers.h"
#include "app/Script.h"
#include "app/StateProbe.h"
#include "door/DoorPiece.h"
#include "input/AutoActions.h"
#include "level/LevelBuilder.h"
#include "level/LevelSource.h"
#include "mechanisms/Breakable.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"
#include "support/Sandbox.h"
#include "support/Stages.h"
#include "support/TestWorld.h"
#include "ui/UIMessage.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

// Returns a copy taken from a new probe. A value kept from an earlier call does not follow the
// level, so the tests call this again after each run().
Json ui(Stages& s) {
    return s.probe()["interface"];
}

TEST(LevelFlow, TheTitleShowsWhenTheOpeningEnds) {
    Stages opening(0);
    EXPECT_EQ(ui(opening)["level"], "Idle");
    // Two seconds before the camera moves, three for the move.
    opening.run({"wait 4.5"});
    // The constructor has already let at least 1 s pass, and with these 4.5 s that makes 5.5 s,
    // just beyond the 5 s the opening takes. The assert keeps a slower camera from being mistaken
    // for a missing title.
    ASSERT_EQ(opening.probe()["camera"]["moving"], false);
    EXPECT_EQ(ui(opening)["level"], "Title");
}

TEST(LevelFlow, TheTitleDoesNotShowOnTheMoveToALaterStage) {
    Stages s(1);
    s.send(1, "r1");
    s.send(2, "r2");
    s.send(3, "r3");
    // The runes fly, then the camera moves on to the second stage.
    for (int i = 0; i < 100 && s.probe()["camera"]["position"] == 1; ++i)
        s.run({"wait 0.1"});
    // The move is followed in two steps, since the position changes first and the moving flag
    // drops later. The loop before this line gives up after 100 rounds of 0.1 s, or 10 s, and the
    // one after it after 6 s. Neither reports running out of time, so the assert behind each loop
    // does.
    ASSERT_EQ(s.probe()["camera"]["position"], 2);
    for (int i = 0; i < 60 && s.probe()["camera"]["moving"] == true; ++i)
        s.run({"wait 0.1"});
    ASSERT_EQ(s.probe()["camera"]["moving"], false);
    EXPECT_EQ(ui(s)["level"], "Idle");
}

TEST(LevelFlow, APressedDoorPadTakesAGlowInItsCharactersColourAndLeavingTurnsItOff) {
    Stages s(3);
    EXPECT_EQ(ui(s)["glows"], Json::array());
    s.send(2, "d2");
    Json glows = ui(s)["glows"];
    // The size is asserted, not just expected, because indexing glows[0] in an empty array would
    // be invalid.
    ASSERT_EQ(glows.size(), 1u) << glows.dump();
    EXPECT_EQ(glows[0]["follows"], "d2_pad");
    EXPECT_EQ(glows[0]["active"], true);
    s.send(1, "d1");
    EXPECT_EQ(ui(s)["glows"].size(), 2u);
    // Blue steps off: its glow hides and goes back to the pool; green's stays.
    s.send(2, "e2");
    s.run({"wait 0.5"});
    glows = ui(s)["glows"];
    ASSERT_EQ(glows.size(), 1u) << glows.dump();
    EXPECT_EQ(glows[0]["follows"], "d1_pad");
}

TEST(LevelFlow, ScriptedActionsMoveTheCameraOnAndTurnADoorPiece) {
    Stages s(3);
    ASSERT_EQ(s.probe()["camera"]["position"], 3);
    DoorPiece* corner = nullptr;
    for (DoorPiece* p : s.world().findObjectsOfType<DoorPiece>())
        if (p->gameObject().name() == "rightCorner") corner = p;
    // The piece is looked up by its object name, and the pointer stays null if the level has none
    // of that name. The script below needs a real piece to turn.
    ASSERT_NE(corner, nullptr);
    AutoActions::AutoAction turn, camera;
    turn.autoAction = AutoActions::AutoAction::AvailableActions::ClickDoorPiece;
    turn.doorPiece = corner;
    camera.autoAction = AutoActions::AutoAction::AvailableActions::NextCameraPosition;
    GameObject& o = s.world().createObject("Script");
    // The object is inactive while the component is added and its list filled, so the actions are
    // in place before the component starts.
    o.setActive(false);
    o.addComponent<AutoActions>().Actions = {turn, camera};
    o.setActive(true);
    // Actions are performed one a frame, so four frames are enough for both. They last only 4/60
    // s, about 0.07 s, so the camera has its new position number but is still on its way there.
    s.run({"frames 4"});
    const Json p = s.probe();
    EXPECT_EQ(p["door"]["piecesRotated"], 1);
    EXPECT_EQ(p["camera"]["position"], 4);
    EXPECT_EQ(p["camera"]["moving"], true);
}

// The Stages level with a message for its second stage, loaded as the game would load it.
class Spoken {
public:
    // Edits the level's text in memory and then takes it through reading, checking and scene
    // building, so the file on disk stays as it is. The checkpoint is set before the document is
    // loaded, because the level starts from it.
    explicit Spoken(int checkpoint) {
        std::string text;
        EXPECT_TRUE(files::readFile(contentDir() + "/levels/Stages.level", text));
        const std::string runes1 =
            R"({"checkpoint": "Runes1", "mode": "runes", "start": ["r1", "r2", "r3"])";
        // The search needs the checkpoint's text exactly as written here, spaces included. If that
        // line of the level file is reworded, this expectation fails and the string above has to
        // follow.
        const size_t at = text.find(runes1);
        EXPECT_NE(at, std::string::npos);
        // The searched text stops before the object's closing brace, so the messages field lands
        // inside the Runes1 record. The two names must match the message records appended below,
        // each of which is a line of its own.
        text.insert(at + runes1.size(), R"(, "messages": ["Onward", "Walk"])");
        text += R"({"message": "Onward", "type": "Chat", "player": 3, "key": "Level1_1_Onward",)"
                R"( "canSwitch": [], "dismissAfterTime": true})"
                "\n"
                R"({"message": "Walk", "type": "Hint", "canMove": true})"
                "\n";
        LevelFile level;
        std::vector<LevelFault> faults;
        const bool read =
            readCheckedLevel(text, "Spoken.level", "Stages", tw_.registry(), level, faults);
        EXPECT_TRUE(read) << (faults.empty() ? "" : faults[0].reason);
        world().launch().checkpoint = checkpoint;
        ReadError error;
        EXPECT_TRUE(
            world().scenes().loadDocument("Stages", buildLevelScene(level), "Spoken.level", error))
            << error.message();
        runner_ = std::make_unique<HeadlessRunner>(world(), 1.0f / 60.0f);
        addGameScriptCommands(*runner_);
        run({"wait 1", "wait-still 10"});
    }
    World& world() { return tw_.world(); }
    void run(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        ASSERT_EQ(runner_->run(parseScript(text)), "") << tw_.logText();
    }
    Json ui() { return stateProbe(world())["interface"]; }

private:
    // Declared before the runner, so it is built first and destroyed last: the runner works on
    // this world.
    TestWorld tw_;
    std::unique_ptr<HeadlessRunner> runner_;
};

TEST(LevelFlow, AStageBegunInPlayQueuesItsMessagesAndHoldsTapsFromTheStart) {
    Spoken s(1);
    EXPECT_EQ(s.ui()["queue"], Json::array());
    // These positions are the tiles r1, r2 and r3 that the Stages helper knows by name. Standing
    // on all three completes the first stage.
    for (const auto& [who, tile] : {std::pair{1, "0 0 3"}, {2, "1 0 3"}, {3, "2 0 3"}})
        s.run({"tap-character " + std::to_string(who), "wait 0.5", std::string("tap-tile ") + tile,
               "wait 0.5", "wait-still 20"});
    // The runes fly and the camera moves on; the new stage then begins with its messages, the
    // first one's permissions at once and the message itself a second later.
    for (int i = 0; i < 150 && s.ui()["queue"].empty(); ++i)
        s.run({"frames 6"});
    // The loop looks every 6 frames, or 0.1 s, for at most 15 s. This snapshot is therefore taken
    // within about 0.1 s of the queue filling, while the first message is still waiting out its
    // second. The 1.2 s further down then carries it past that point.
    Json p = s.ui();
    EXPECT_EQ(p["queue"], Json::array({"Onward", "Walk"}));
    EXPECT_EQ(p["message"], nullptr);
    EXPECT_EQ(p["canMove"], false);
    EXPECT_EQ(p["canSwitch"], Json::array());
    s.run({"wait 1.2"});
    p = s.ui();
    EXPECT_EQ(p["message"], "Onward");
    EXPECT_EQ(p["speaker"], "Ember");
}

TEST(LevelFlow, AStageBegunAsTheLevelLoadsSaysNothing) {
    Spoken s(2);
    // Together with the constructor's wait this is at least 4 s, well over the one second a
    // stage's first message takes to appear, so an empty queue here does not just mean it was read
    // too early.
    s.run({"wait 3"});
    EXPECT_EQ(s.ui()["queue"], Json::array());
    EXPECT_EQ(s.ui()["canMove"], true);
}

TEST(LevelFlow, TheSpeakersNameTakesTheColourChosenOnTheColourPage) {
    Sandbox s("Level1_1", 1);
    s.run({"state"});
    ASSERT_EQ(s.lastEvent("state")["interface"]["speaker"], "Fern");
    const Json before = s.lastEvent("state")["interface"]["speakerColor"];
    // Character 2's colour is changed first as a control, and the page stays open so that the next
    // run can tap ChangeColour1 directly.
    s.run({"tap-object PocketButton", "frames 20", "tap-object SettingsButton", "frames 20",
           "tap-object ColoursButton", "frames 20", "tap-object ChangeColour2", "frames 5",
           "state"});
    // Another character's colour leaves the speaker's name alone.
    EXPECT_EQ(s.lastEvent("state")["interface"]["speakerColor"], before);
    s.run({"tap-object ChangeColour1", "frames 5", "state"});
    const Json after = s.lastEvent("state")["interface"];
    EXPECT_EQ(after["speaker"], "Fern");
    EXPECT_NE(after["speakerColor"], before);
    // Only the first seven characters, the # and six hex digits, are compared; anything after them
    // is ignored.
    EXPECT_EQ(after["speakerColor"].get<std::string>().substr(0, 7), "#6b9621");
}

// A pot beside the board of the first level's last stage that holds its second gem.
void pot(Sandbox& s) {
    GameObject& o = s.world().createObject("Pot");
    o.setActive(false);
    // The layer and the collider are there for the tap to find the pot. Like the fields below,
    // they are set while the object is inactive, so it starts complete.
    o.setLayer(11);  // Breakable
    o.transform().setPosition({-1, 0.5f, 4});
    o.addComponent<BoxCollider>();
    Breakable& b = o.addComponent<Breakable>();
    b.hasCollectable = true;
    // IDs count from zero: 1 is the second gem, which the probe lists as gems[1].
    b.ID = 1;
    o.setActive(true);
}

// Makes a message but does not queue it; the caller does that with AddToMessageList(). The world
// owns the object, so the reference is good only as long as the sandbox lives.
UIMessage& message(Sandbox& s, const char* name, UIMessage::MessageTypes type, bool canMove) {
    GameObject& o = s.world().createObject(name);
    o.setActive(false);
    UIMessage& m = o.addComponent<UIMessage>();
    m.messageType = type;
    m.canMovePlayersWhileActive = canMove;
    o.setActive(true);
    return m;
}

TEST(LevelFlow, TheCollectableIconsAndCounterFollowWhatIsBroken) {
    Sandbox s("Level1_1", 3, 1, 1);
    pot(s);
    s.run({"state"});
    // The keys must stay in the probe's order, visible before found, because ordered_json compares
    // objects in sequence.
    const Json none = Json::array({Json{{"visible", false}, {"found", false}},
                                   Json{{"visible", false}, {"found", false}},
                                   Json{{"visible", false}, {"found", false}}});
    EXPECT_EQ(s.lastEvent("state")["interface"]["gems"], none);
    s.run({"tap-object Pot", "frames 5", "state"});
    Json gems = s.lastEvent("state")["interface"]["gems"];
    ASSERT_EQ(gems.size(), 3u);
    // Every icon shows for three seconds, the new one marked.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gems[i]["visible"], true) << i;
        EXPECT_EQ(gems[i]["found"], i == 1) << i;
    }
    s.run({"wait 3.2", "state"});
    gems = s.lastEvent("state")["interface"]["gems"];
    // The 3.2 s outlast the three seconds of display. Visibility ends there, but the found mark
    // stays, and the counter below relies on it.
    EXPECT_EQ(gems[1]["visible"], false);
    EXPECT_EQ(gems[1]["found"], true);
    // The counter message counts it.
    message(s, "Count", UIMessage::MessageTypes::Collectable, true).AddToMessageList();
    for (int i = 0; i < 80 && s.lastEvent("state")["interface"]["message"] != "Count"; ++i)
        s.run({"wait 0.1", "state"});
    // One gem found out of the three icons gives 1/3. The loop above waits up to 8 s for the
    // message to reach the screen, as the counter is read while it is up.
    EXPECT_EQ(s.lastEvent("state")["interface"]["counter"], "1/3 found");
}

TEST(LevelFlow, AMessageThatHoldsTheCharactersKeepsBreakablesWhole) {
    Sandbox s("Level1_1", 3, 1, 1);
    pot(s);
    UIMessage& hold = message(s, "Hold", UIMessage::MessageTypes::Hint, false);
    hold.AddToMessageList();
    s.run({"wait 0.5", "tap-object Pot", "frames 5", "state"});
    // Without this check the next expectation could pass for the wrong reason, with no message on
    // screen to hold anything.
    ASSERT_EQ(s.lastEvent("state")["interface"]["message"], "Hold");
    EXPECT_EQ(s.lastEvent("state")["interface"]["gems"][1]["found"], false);
    // Enter dismisses the hint and 0.6 s lets it go. The same tap then breaks the pot, which shows
    // that the first one failed because of the message and not because it missed.
    s.run({"key enter", "wait 0.6", "tap-object Pot", "frames 5", "state"});
    EXPECT_EQ(s.lastEvent("state")["interface"]["gems"][1]["found"], true);
}

}  // namespace
}  // namespace sl::test
