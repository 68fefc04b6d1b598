#include "mechanisms/GroundButtonMoveable.h"

#include "checkpoints/Checkpoint.h"
#include "mechanisms/Moveable.h"
#include "platform/animation/Animator.h"
#include "scenery/ChangeVertexColors.h"

namespace sl {

void GroundButtonMoveable::onCreate() {
    GroundButton::onCreate();
    if (myCheckpoint) myCheckpoint->moveableButtons.emplace_back(this);
    UpdateMoveableColors();
}

void GroundButtonMoveable::onFirstFrame() {
    // Replaces the base first frame.
    if (myCheckpoint && myCheckpoint->checkpointState == Checkpoint::CheckpointStates::complete)
        return;
    for (const ControlledByGroundButton& c : controlledByMe)
        if (c.moveable) c.moveable->ApplyOffset(c.offsetOnStart);
}

void GroundButtonMoveable::UpdateMoveableColors() {
    for (const ControlledByGroundButton& c : controlledByMe)
        if (c.moveable)
            for (const Ref<ChangeVertexColors>& v : c.moveable->changeVertexColors)
                if (v) v->Player = player;
}

void GroundButtonMoveable::ButtonActivation(bool activate, bool reset) {
    GroundButton::ButtonActivation(activate, reset);
    // Quick presses and releases may leave several running; each walks the whole list.
    startSequence(ButtonActivationActions(activate, reset));
}

Sequence GroundButtonMoveable::ButtonActivationActions(bool activate, bool reset) {
    // Copied: the list is walked over waits.
    const std::vector<ControlledByGroundButton> entries = controlledByMe;
    for (const ControlledByGroundButton& c : entries) {
        // An entry without a delay acts in the same frame as the one before it.
        if (const float delay = activate ? c.onDelay : c.offDelay; delay > 0)
            co_await waitSeconds(delay);
        if (c.moveable)
            c.moveable->SetTargetPosition(activate ? c.moveDirection : !c.moveDirection, reset);
        if (c.animator) c.animator->setBool("Activate", activate);
    }
}

}  // namespace sl
