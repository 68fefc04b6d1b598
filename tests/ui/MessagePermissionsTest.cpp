// What a message lets the player do while it is up and after it closes, enforced by the tap
// pipeline: taps on characters and tiles as a finger would make them, read through the probe.
#include <gtest/gtest.h>

#include "board/Waypoint.h"

#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "support/Sandbox.h"
#include "ui/UIMessage.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

// A hint placed in the sandbox by the test, queued as a checkpoint or lesson would queue it.
UIMessage& hint(Sandbox& s, bool canMove, Players canSwitch, bool canMoveOnClose,
                Players canSwitchOnClose) {
    GameObject& o = s.world().createObject("TestHint");
    o.setActive(false);
    UIMessage& m = o.addComponent<UIMessage>();
    m.messageType = UIMessage::MessageTypes::Hint;
    m.canMovePlayersWhileActive = canMove;
    m.canSwitchPlayersWhileActive = canSwitch;
    m.canMovePlayersOnClose = canMoveOnClose;
    m.canSwitchPlayersOnClose = canSwitchOnClose;
    o.setActive(true);
    return m;
}

struct Outcome {
    int selected;      // after tapping character 3
    const char* tile;  // character 3's tile after tapping a tile two steps ahead
};

Outcome tryTaps(Sandbox& s) {
    s.run({"tap-character 3", "wait 0.4", "tap-tile 2 0 2", "wait 1.5", "wait-still 20", "state"});
    const Json probe = s.lastEvent("state");
    static std::string tile;
    tile = probe["characters"][2]["tile"];
    return {probe["selected"], tile.c_str()};
}

TEST(MessagePermissions, WhileUpAndAfterCloseTheTapPipelineHoldsToThem) {
    constexpr Players none = static_cast<Players>(0);
    struct Case {
        bool canMove;
        Players canSwitch;
        bool moveOnClose;
        Players switchOnClose;
        int selectedWhileUp;  // character 3 selectable while up?
        bool movesWhileUp;
        int selectedAfter;
        bool movesAfter;
    };
    // Character 1 starts selected in the sandbox; character 3 starts on c2.
    const Case cases[] = {
        {false, none, true, Players::All, 1, false, 3, true},
        {true, Players::Player3_Orange, false, Players::All, 3, true, 3, false},
        {true, Players::Player2_Blue, true, Players::Player3_Orange, 1, false, 3, true},
        {false, Players::All, true, Players::Player1_Green, 3, false, 1, false},
    };
    for (const Case& c : cases) {
        Sandbox s;
        UIMessage& m = hint(s, c.canMove, c.canSwitch, c.moveOnClose, c.switchOnClose);
        m.AddToMessageList();
        // The new permissions hold 0.25 s after the message shows.
        s.run({"wait 0.5", "state"});
        ASSERT_EQ(s.lastEvent("state")["interface"]["message"], "TestHint");
        const Outcome up = tryTaps(s);
        EXPECT_EQ(up.selected, c.selectedWhileUp);
        // A tile move needs character 3 selected; where it was not, it stayed on c2.
        EXPECT_EQ(std::string(up.tile) != "c2", c.movesWhileUp) << up.tile;
        // Close it (a hint closes on its skip) and try again from where things are.
        m.dismiss = true;
        s.run({"wait 0.6", "tap-character 1", "wait 0.4", "state"});
        EXPECT_TRUE(s.lastEvent("state")["interface"]["message"].is_null());
        s.run({"tap-tile 0 0 2", "wait 1.5", "wait-still 20", "tap-character 3", "wait 0.4",
               "tap-tile 4 0 3", "wait 1.5", "wait-still 20", "state"});
        const Json after = s.lastEvent("state");
        EXPECT_EQ(after["selected"], c.selectedAfter);
        EXPECT_EQ(after["characters"][2]["tile"] == "f4_3", c.movesAfter && c.selectedAfter == 3);
    }
}

TEST(MessagePermissions, ACheckpointThatHoldsTheCharactersStopsTheirMoves) {
    Sandbox s;
    PlayerManager::Instance->checkpoint_canMovePlayers = false;
    s.run({"tap-character 3", "wait 0.4", "tap-tile 2 0 2", "wait 1.5", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "c2");
    EXPECT_EQ(s.lastEvent("state")["selected"], 3);  // selecting still works
    PlayerManager::Instance->checkpoint_canMovePlayers = true;
    s.run({"tap-tile 2 0 2", "wait 1.5", "wait-still 20", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "f2_2");
}

TEST(MessagePermissions, ACharacterOutOfControlIgnoresTapsUntilItIsBack) {
    Sandbox s;
    s.run({"tap-character 3", "wait 0.4"});
    Player& orange = s.player(3);
    orange.startSequence(orange.PauseCanControl(2));
    s.run({"tap-tile 2 0 2", "wait 1", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "c2");
    s.run({"wait 1.2", "tap-tile 2 0 2", "wait 1.5", "wait-still 20", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "f2_2");
}

}  // namespace
}  // namespace sl::test
