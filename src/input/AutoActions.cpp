/*
 * Plays a list of actions in order, each after its own wait, by counting down the wait of the
 * entry at currentAction. Setup comes first: onCreate can overwrite the GameManager's settings and
 * marks the first entry active, and onFirstFrame scales the walking speed. From then on onFrame
 * hands each entry whose wait has run out to Perform and moves the active mark to the next one.
 * The waits are used up in the list itself, so a list plays through once.
 */
#include "input/AutoActions.h"

#include <algorithm>

#include "board/Waypoint.h"
#include "camera/CameraMaster.h"
#include "characters/Player.h"
#include "door/DoorPiece.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "platform/Time.h"

namespace sl {

void AutoActions::onCreate() {
    if (overrideGameManagerSettings)
        if (GameManager* game = GameManager::Instance.get()) {
            game->useWalkTargets = useWalkTargets;
            game->useLevelFadeIn = useLevelFadeIn;
            game->useCharacterHighlighting = useCharacterHighlighting;
            game->useCharacterFakeLighting = useCharacterFakeLighting;
            game->ButtonsAlwaysOn = buttonsAlwaysOn;
            game->TurnPlayersOffInstantly = turnPlayersOffInstantly;
        }
    if (!Actions.empty()) Actions.front().active = true;
}

void AutoActions::onFirstFrame() {
    // The factor multiplies the existing speed instead of replacing it: 0.5 turns a playerSpeed of
    // 4 into 2.
    if (changeWalkSpeed != 1)
        if (PlayerManager* pm = PlayerManager::Instance.get()) pm->playerSpeed *= changeWalkSpeed;
}

void AutoActions::onFrame() {
    // Once the last action has run, currentAction equals the list size and this check ends the
    // playback; it also covers an empty list.
    if (currentAction < 0 || currentAction >= static_cast<int>(Actions.size())) return;
    AutoAction& a = Actions[static_cast<size_t>(currentAction)];
    a.waitBeforeAction -= time().deltaTime;
    // At most one action runs per frame, and time overshot is not credited to the next wait. With
    // a wait of 1.0 and frames of 0.4 the rest goes 0.6, 0.2, -0.2, so the action runs on the
    // third frame.
    if (a.waitBeforeAction > 0) return;
    Perform(a);
    a.active = false;
    ++currentAction;
    if (currentAction < static_cast<int>(Actions.size()))
        Actions[static_cast<size_t>(currentAction)].active = true;
}

void AutoActions::Perform(const AutoAction& a) {
    PlayerManager* pm = PlayerManager::Instance.get();
    switch (a.autoAction) {
        case AutoAction::AvailableActions::SwitchCharacter:
            // Clamping keeps the request on a character number from 1 to 3: 0 selects 1 and 7
            // selects 3.
            if (pm) pm->SwitchPlayer(std::clamp(a.targetCharacter, 1, 3));
            break;
        case AutoAction::AvailableActions::SetWaypoint:
            // Nobody to send while no character is selected.
            if (pm && pm->activePlayer > 0 && a.targetWaypoint)
                if (Player* p = pm->player[static_cast<size_t>(pm->activePlayer)].get())
                    p->PathRequest(a.targetWaypoint.get());
            break;
        case AutoAction::AvailableActions::NextCameraPosition:
            if (CameraMaster* camera = CameraMaster::Instance.get()) camera->NextPosition();
            break;
        case AutoAction::AvailableActions::ClickDoorPiece:
            // An action without its door piece does nothing, yet still counts as performed and the
            // list moves on.
            if (a.doorPiece) a.doorPiece->RotatePiece();
            break;
    }
}

}  // namespace sl
