/*
 * Shows the boost chain and a reminder at checkpoint 3, closing the chain when the upper tile is
 * occupied and the reminder when the middle tile empties.
 */
#include "input/TutorialDoubleBoosting.h"

#include "board/WaypointGlobals.h"
#include "input/TutorialSteps.h"
#include "platform/GameObject.h"
#include "ui/UIMessage.h"

namespace sl {

using namespace tutorial;

void TutorialDoubleBoosting::onFirstFrame() {
    startingCheckpoint = checkpoint();
    if (startingCheckpoint >= 4) {
        gameObject().setActive(false);
        return;
    }
    if (startingCheckpoint == 3 && boostChain) {
        boostChain->appearDelay = 3;
        queue(boostChain.get());
        queue(dontForget.get());
    }
}

void TutorialDoubleBoosting::onFrame() {
    if (checkpoint() != 3 || !boostChain) return;
    // This happens when the stage is reached during play, since onFirstFrame queues only for a
    // level that begins at checkpoint 3.
    if (!queued(boostChain.get())) {
        queue(boostChain.get());
        queue(dontForget.get());
        return;
    }
    if (dismissed(boostChain.get())) {
        if (!dismissed(dontForget.get()) && !anyOn(middleWaypoint.get())) {
            dismiss(dontForget.get());
            setEnabled(false);
        }
    } else if (anyOn(upperWaypoint.get())) {
        dismiss(boostChain.get());
    }
}

}  // namespace sl
