/*
 * Locks the characters, queues the opening dialogue at once or after a delay, and closes its two
 * instructions in turn as PlayerManager's state changes.
 */
#include "input/TutorialMovement.h"

#include "input/PlayerManager.h"
#include "input/TutorialSteps.h"
#include "platform/GameObject.h"
#include "ui/UIMessage.h"

namespace sl {

using namespace tutorial;

void TutorialMovement::onFirstFrame() {
    const int c = checkpoint();
    if (c >= 2) {
        gameObject().setActive(false);
        return;
    }
    holdPlayers();
    if (c == 1)
        WalkInDialogue();
    else
        invoke("WalkInDialogue", 5.4f);
}

void TutorialMovement::WalkInDialogue() {
    for (const Ref<UIMessage>& m : walkInDialogue)
        queue(m.get());
    queue(switchCharMessage.get());
    queue(simpleMoveMessage.get());
}

void TutorialMovement::onFrame() {
    if (checkpoint() != 1) return;
    const PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm) return;
    // The move instruction is not looked at until this one is dismissed. A missing message counts
    // as dismissed, so the lesson still goes on.
    if (!dismissed(switchCharMessage.get())) {
        if (pm->activePlayer != 2) dismiss(switchCharMessage.get());
        return;
    }
    if (pm->playersOnCheckPointButtons == 3 && pm->playersMoving == 0) {
        dismiss(simpleMoveMessage.get());
        setEnabled(false);
    }
}

}  // namespace sl
