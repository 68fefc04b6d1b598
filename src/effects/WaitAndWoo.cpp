/*
 * Polls once a frame and posts this object's message when the watched platform's target position
 * becomes 2, then disables itself; from checkpoint 2 on it gives up unheard.
 */
#include "effects/WaitAndWoo.h"

#include "board/WaypointGlobals.h"
#include "flow/GameManager.h"
#include "mechanisms/Moveable.h"
#include "ui/UIMessage.h"

namespace sl {

namespace {
int checkpoint() {
    return GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
}
}  // namespace

void WaitAndWoo::onFirstFrame() {
    // Only a level played from its beginning cheers.
    if (checkpoint() != 0) setEnabled(false);
    uiMessage = getComponent<UIMessage>();
}

void WaitAndWoo::onFrame() {
    if (checkpoint() >= 2) {
        setEnabled(false);
        return;
    }
    // A missing platform or message means waiting another frame, not giving up.
    const Moveable* platform = weightedPlatform ? weightedPlatform->myMoveable.get() : nullptr;
    if (!platform || platform->currentTargetMoveablePosition != 2 || !uiMessage ||
        uiMessage->addedToMessageList)
        return;
    // The player is set before the message is queued.
    uiMessage->player = weightedPlatform->playerUsing;
    uiMessage->AddToMessageList();
    setEnabled(false);
}

}  // namespace sl
