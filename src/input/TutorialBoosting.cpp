/*
 * Runs a two-message lesson while the checkpoint counter is 2, driven by message flags and tile
 * occupancy read each frame. A character resting on a wall tile closes the wall message and brings
 * the climb message. A character on an upper tile then closes that one and disables the component.
 */
#include "input/TutorialBoosting.h"

#include "input/TutorialSteps.h"
#include "platform/GameObject.h"
#include "ui/UIMessage.h"

namespace sl {

using namespace tutorial;

void TutorialBoosting::onFirstFrame() {
    startingCheckpoint = checkpoint();
    if (startingCheckpoint >= 3) {
        gameObject().setActive(false);
        return;
    }
    if (startingCheckpoint == 2 && placeAgainstWall) {
        placeAgainstWall->appearDelay = 3;
        queue(placeAgainstWall.get());
    }
}

void TutorialBoosting::onFrame() {
    if (checkpoint() != 2 || !placeAgainstWall || !climbUp) return;
    UIMessage& wall = *placeAgainstWall;
    UIMessage& up = *climbUp;
    if (!queued(&wall)) {
        // The stage was reached during play.
        holdPlayers();
        if (startingCheckpoint != 2)
            for (const Ref<UIMessage>& m : runeCrossedDialogue)
                queue(m.get());
        queue(&wall);
        queue(&up);
        return;
    }
    if (dismissed(&wall)) {
        if (dismissed(&up)) return;
        if (anyOn(upperWaypoints)) {
            dismiss(&up);
            setEnabled(false);
        }
        if (!anyOn(wallWaypoints)) {
            // Everyone stepped off the wall: start the lesson over.
            up.dismissDelay = 0;
            up.dismiss = true;
            // With this flag cleared, the check further down can queue the climb message again.
            up.addedToMessageList = false;
            wall.dismiss = false;
            wall.addedToMessageList = false;
            queue(&wall);
        }
        return;
    }
    // Waiting for everyone to rest keeps a character who merely crosses a wall tile from counting.
    if (nobodyMoving() && anyOn(wallWaypoints)) {
        dismiss(&wall);
        if (!queued(&up)) {
            up.dismissDelay = 0.5f;
            up.dismiss = false;
            queue(&up);
        }
    }
}

}  // namespace sl
