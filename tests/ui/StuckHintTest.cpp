// The stuck hint: at a stage's dead end the pocket menu opens on undo, and closes again as soon
// as the dead end no longer holds. Played by taps, read through the probe.
#include <gtest/gtest.h>

#include "board/Waypoint.h"

#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "input/GettingStuck_Tutorial.h"
#include "platform/GameObject.h"
#include "support/Sandbox.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

// Character 3 on f4_3 while character 1 is not on f0_2 is this stage's dead end.
GettingStuck_Tutorial& stuckHint(Sandbox& s) {
    Checkpoint* stage = CheckpointManager::Instance->checkpoints[1].get();
    // The camera makes the stage's checkpoint active when it arrives.
    stage->checkpointState = Checkpoint::CheckpointStates::active;
    GameObject& o = s.world().createObject("StuckHint");
    o.setActive(false);
    GettingStuck_Tutorial& hint = o.addComponent<GettingStuck_Tutorial>();
    hint.myCheckpoint = stage;
    hint.StuckPlayer = {3, {&s.tileAt({4, 0, 3})}, false};
    hint.WhereOtherPlayersMustBe = {{1, {&s.tileAt({0, 0, 2})}, false}};
    hint.FontColor = {1, 0.8f, 0.3f, 1};
    o.setActive(true);
    return hint;
}

TEST(StuckHint, AtTheDeadEndTheMenuOpensOnUndoUntilItNoLongerHolds) {
    Sandbox s;
    stuckHint(s);
    s.run({"tap-character 3", "wait 0.4", "tap-tile 4 0 3", "wait 1", "wait-still 20", "state"});
    const Json ui = s.lastEvent("state")["interface"];
    EXPECT_EQ(ui["screen"], "pocketMenu_HighlighUndo");
    EXPECT_EQ(ui["forceUndo"], true);
    EXPECT_EQ(ui["undo"], true);
    EXPECT_EQ(ui["overlays"], Json::array({"UndoHint"}));
    // Closing the menu cannot leave the highlight while stuck.
    s.run({"tap-object MenuCloseButton", "wait 0.3", "state"});
    EXPECT_EQ(s.lastEvent("state")["interface"]["screen"], "pocketMenu_HighlighUndo");
    // Nor does the back key.
    s.run({"key escape", "wait 0.2", "state"});
    EXPECT_EQ(s.lastEvent("state")["interface"]["screen"], "pocketMenu_HighlighUndo");
}

TEST(StuckHint, TheHighlightIsWithdrawnAsSoonAsTheDeadEndIsLeft) {
    Sandbox s;
    stuckHint(s);
    s.run({"tap-character 3", "wait 0.4", "tap-tile 4 0 3", "wait 1", "wait-still 20", "state"});
    ASSERT_EQ(s.lastEvent("state")["interface"]["screen"], "pocketMenu_HighlighUndo");
    // Undo, the control the hint points at, takes the move back; the next frame withdraws it.
    s.run({"tap-object UndoButton", "wait 0.5", "wait-still 20", "wait 0.5", "state"});
    EXPECT_EQ(s.lastEvent("state")["characters"][2]["tile"], "c2");
    const Json ui = s.lastEvent("state")["interface"];
    EXPECT_EQ(ui["screen"], "inGame");
    EXPECT_EQ(ui["forceUndo"], false);
}

}  // namespace
}  // namespace sl::test
