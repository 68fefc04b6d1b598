/*
 * Checks each frame, while its checkpoint is active, whether the characters and a moveable have
 * reached a known dead end, and switches the in-game menu to highlight undo for as long as it
 * lasts. Stuck does the evaluation from the tiles' playerUsing, the moveable's position and the
 * lever, and records a result per character in AtCorrectPosition. onFrame turns that answer into
 * UI state changes.
 */
#include "input/GettingStuck_Tutorial.h"

#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "mechanisms/Lever.h"
#include "mechanisms/Moveable.h"
#include "ui/CameraUI.h"
#include "ui/TutorialMessage.h"

namespace sl {

namespace {

// True if the character occupies at least one of the tiles; empty references are skipped and
// character 0 never matches.
bool stands(int player, const std::vector<Ref<WaypointGlobals>>& tiles) {
    for (const Ref<WaypointGlobals>& t : tiles)
        if (t && player != 0 && t->playerUsing == player) return true;
    return false;
}

// The moveable stands at that position and is not on its way elsewhere.
bool moveableAt(const Moveable* m, int position) {
    // Comparing the target as well rules out a moveable that is still at the position but already
    // leaving. The pointer must not be null.
    return m->currentMoveablePosition == position && m->currentTargetMoveablePosition == position;
}

}  // namespace

bool GettingStuck_Tutorial::Stuck() {
    // For this character the flag is inverted by the search: it starts true and turns false when
    // the character stands on a listed tile with the moveable at stuckPosition. Without a
    // moveable, the tile alone decides.
    StuckPlayer.AtCorrectPosition = true;
    const Moveable* m = PositionWhereMoveableIsStuck.moveable.get();
    for (const Ref<WaypointGlobals>& t : StuckPlayer.Waypoints)
        if (t && StuckPlayer.Player != 0 && t->playerUsing == StuckPlayer.Player)
            if (!m || moveableAt(m, PositionWhereMoveableIsStuck.stuckPosition))
                StuckPlayer.AtCorrectPosition = false;
    bool otherWrong = false;
    // Both loops run to the end even after a wrong position is found, so every entry's
    // AtCorrectPosition is refreshed.
    for (PlayerAndWaypoints& p : WhereOtherPlayersCantBe) {
        p.AtCorrectPosition = !stands(p.Player, p.Waypoints);
        otherWrong = otherWrong || !p.AtCorrectPosition;
    }
    for (PlayerAndWaypoints& p : WhereOtherPlayersMustBe) {
        p.AtCorrectPosition = stands(p.Player, p.Waypoints);
        otherWrong = otherWrong || !p.AtCorrectPosition;
    }
    // The stuck character alone is not enough: at least one other must be out of place too, so two
    // empty lists give false. An activated lever also rules the dead end out.
    return !StuckPlayer.AtCorrectPosition && otherWrong && !(lever && lever->activated);
}

void GettingStuck_Tutorial::onFrame() {
    if (!myCheckpoint || myCheckpoint->checkpointState != Checkpoint::CheckpointStates::active)
        return;
    CameraUI* ui = CameraUI::Instance.get();
    if (!ui) return;
    using S = CameraUI::UIStates;
    if (Stuck()) {
        if (ui->undoMessage) ui->undoMessage->vertexColor = FontColor;
        ui->ForceUndo(true);
        // The highlight is entered from these two states alone, so other UI states are not
        // interrupted and an existing highlight is not entered again.
        if (ui->UIState == S::inGame || ui->UIState == S::pocketMenu)
            ui->ChangeUIState(S::pocketMenu_HighlighUndo);
    } else if (ui->UIState == S::pocketMenu_HighlighUndo) {
        // Reached just when the highlight is showing and the dead end is gone, so normal play is
        // not reset every frame.
        ui->ForceUndo(false);
        ui->ChangeUIState(S::inGame);
    }
}

}  // namespace sl
